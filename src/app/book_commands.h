#pragma once
// The opening-book keys: record a new game, learn, delete, clear, save and count.

void BookKey0();  // 0 new game for recording, SHIFT+0 / CTRL+0 / B+0 / R+0 learn
void BookKey1();  // 1 save, SHIFT+1 delete the move under the mouse, CTRL+1 clear, Z+1 delete the subtree
void BookKey2();  // statistics
