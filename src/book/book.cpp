#include "book/book.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/messages.h"
#include "common/shown_text.h"
#include "common/text_format.h"
#include "record/byte_io.h"

OpeningBook BookArray;

const char* const BookErrorTitle = MarkText("Messages", "开局库错误");
const char* const BookFileName = "OpenBook.dat";

namespace {

constexpr size_t MaxBookFileSize = BookHeaderSize + BookEntrySize * BookCapacity;

bool KeyBelow(const BookEntry& a, const BookEntry& b) {
  return a.keyHigh != b.keyHigh ? a.keyHigh < b.keyHigh : a.keyLow < b.keyLow;
}

void WriteU16(ByteWriter& w, uint16_t v) {
  w.U8(uint8_t(v));
  w.U8(uint8_t(v >> 8));
}

uint16_t ReadU16(ByteReader& r) {
  const uint16_t low = r.U8();
  return uint16_t(low | uint16_t(r.U8()) << 8);
}

}  // namespace

void OpeningBook::Create(int capacityBits) {
  if (table_.empty()) table_.assign(size_t(1) << capacityBits, BookEntry{});
  random_.seed(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               uint32_t(std::chrono::system_clock::now().time_since_epoch().count()));
  Clear();
}

void OpeningBook::Clear() {
  header_.entries = 0;
  header_.totalMoves = 0;
}

void OpeningBook::Release() {
  std::vector<BookEntry>().swap(table_);
  header_ = BookHeader{};
}

bool OpeningBook::LoadBytes(std::span<const uint8_t> bytes, std::string* reason) {
  Create();
  Clear();
  auto refuse = [&](std::string why) {
    Clear();
    if (reason) *reason = std::move(why);
    return false;
  };
  if (bytes.size() < BookHeaderSize)
    return refuse(
        Format(ShownText("Book", "the file is %zu bytes, shorter than the 24-byte header").c_str(), bytes.size()));
  ByteReader r(bytes.data(), bytes.size());
  BookHeader h;
  h.entries = r.U32();
  h.totalMoves = r.U32();
  h.walkPositions = r.U32();
  h.walkMoves = r.U32();
  h.foundIndex = r.U32();
  h.searchSteps = r.U32();
  if (h.entries > Capacity())
    return refuse(Format(ShownText("Book", "the header counts %u positions, more than the book's %u").c_str(),
                         unsigned(h.entries), unsigned(Capacity())));
  const size_t expected = BookHeaderSize + BookEntrySize * size_t(h.entries);
  if (bytes.size() != expected)
    return refuse(Format(ShownText("Book", "the file is %zu bytes, but a header of %u positions needs %zu").c_str(),
                         bytes.size(), unsigned(h.entries), expected));
  uint32_t total = 0;
  for (uint32_t i = 0; i < h.entries; ++i) {
    BookEntry& e = table_[i];
    e.keyLow = r.U32();
    e.keyHigh = r.U32();
    e.count = int16_t(ReadU16(r));
    for (BookMove& m : e.moves) {
      m.move = ReadU16(r);
      m.counter = ReadU16(r);
    }
    r.Skip(BookEntrySize - 74);
    if (e.count < 0 || e.count > BookMaxMoves)
      return refuse(Format(ShownText("Book", "position %u holds %d moves (0 to 16 allowed)").c_str(), unsigned(i),
                           int(e.count)));
    if (i > 0 && !KeyBelow(table_[i - 1], e))
      return refuse(Format(ShownText("Book", "position %u does not follow position %u in ascending key order").c_str(),
                           unsigned(i), unsigned(i - 1)));
    total += uint32_t(e.count);
  }
  header_ = h;
  header_.totalMoves = total;  // the sum is what every change keeps up to date
  return true;
}

BookLoad OpeningBook::Load(const std::string& path, std::string* reason) {
  Create();
  Clear();
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return BookLoad::Missing;
  std::string why;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::vector<uint8_t> bytes;
  if (error) {
    why = ShownText("Book", "it cannot be read");
  } else if (size > MaxBookFileSize) {
    why = Format(ShownText("Book", "the file is %llu bytes, longer than a full book (%llu)").c_str(),
                 static_cast<unsigned long long>(size), static_cast<unsigned long long>(MaxBookFileSize));
  } else {
    std::ifstream in(path, std::ios::binary);
    bytes.resize(size_t(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
      why = ShownText("Book", "it cannot be read");
  }
  if (why.empty() && LoadBytes(bytes, &why)) return BookLoad::Loaded;
  Clear();
  ShowMessage(Format(ShownText("Messages", "开局库文件%s已损坏,开局库从空库开始(文件保持原样):\n%s").c_str(), path.c_str(),
                     why.c_str()),
              ShownText("Messages", BookErrorTitle),
              MessageIcon::Warning);
  if (reason) *reason = why;
  return BookLoad::Damaged;
}

std::vector<uint8_t> OpeningBook::Bytes() const {
  std::vector<uint8_t> out;
  out.reserve(BookHeaderSize + BookEntrySize * header_.entries);
  ByteWriter w(out);
  w.U32(header_.entries);
  w.U32(header_.totalMoves);
  w.U32(header_.walkPositions);
  w.U32(header_.walkMoves);
  w.U32(header_.foundIndex);
  w.U32(header_.searchSteps);
  for (uint32_t i = 0; i < header_.entries; ++i) {
    const BookEntry& e = table_[i];
    w.U32(e.keyLow);
    w.U32(e.keyHigh);
    WriteU16(w, uint16_t(e.count));
    for (const BookMove& m : e.moves) {
      WriteU16(w, m.move);
      WriteU16(w, m.counter);
    }
    w.Zeros(BookEntrySize - 74);
  }
  return out;
}

bool OpeningBook::Save(const std::string& path) const {
  const std::vector<uint8_t> bytes = Bytes();
  const std::string part = path + ".part";
  std::error_code error;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(part, error);
      return false;
    }
  }
  std::filesystem::rename(part, path, error);
  if (error) {
    std::filesystem::remove(part, error);
    return false;
  }
  return true;
}

bool OpeningBook::Search(ZobristKey key) {
  const uint32_t low = KeyLow(key), high = KeyHigh(key);
  int64_t lo = 0, hi = int64_t(header_.entries) - 1;
  uint32_t steps = 0;
  while (lo <= hi) {
    const int64_t mid = (lo + hi) / 2;
    const BookEntry& e = table_[size_t(mid)];
    ++steps;
    if (e.keyHigh < high || (e.keyHigh == high && e.keyLow < low)) {
      lo = mid + 1;
    } else if (e.keyHigh > high || e.keyLow > low) {
      hi = mid - 1;
    } else {
      header_.foundIndex = uint32_t(mid);
      header_.searchSteps = steps;
      return true;
    }
  }
  header_.foundIndex = uint32_t(lo);
  header_.searchSteps = steps;
  return false;
}

const BookEntry* OpeningBook::Find(ZobristKey key) { return Search(key) ? &table_[header_.foundIndex] : nullptr; }

std::vector<BookMove> BookMovesFor(OpeningBook& book, const BoardArrays& board) {
  std::vector<BookMove> moves;
  if (!book.Created()) return moves;
  if (const BookEntry* entry = book.Find(ComputeKey(board)))
    moves.assign(entry->moves, entry->moves + std::clamp<int>(entry->count, 0, BookMaxMoves));
  return moves;
}

int OpeningBook::Add(ZobristKey key, uint32_t move) {
  const uint16_t m = uint16_t(move);
  if (Search(key)) {
    BookEntry& e = table_[header_.foundIndex];
    for (int i = 0; i < e.count; ++i)
      if (e.moves[i].move == m) return 0;
    if (e.count >= BookMaxMoves) {
      ShowStatement(ShownText("Messages", "太多走法了!"), ShownText("Messages", BookErrorTitle));
      return 0;
    }
    e.moves[e.count++] = BookMove{m, 0};
    ++header_.totalMoves;
    return 1;
  }
  if (header_.entries >= Capacity()) {
    ShowStatement(Format(ShownText("Messages", "开局库已满(最多%d个局面),新局面未加入!").c_str(), int(Capacity())),
                  ShownText("Messages", BookErrorTitle));
    return 0;
  }
  const uint32_t at = header_.foundIndex;
  std::copy_backward(table_.begin() + at, table_.begin() + header_.entries, table_.begin() + header_.entries + 1);
  BookEntry e{};
  e.keyLow = KeyLow(key);
  e.keyHigh = KeyHigh(key);
  e.count = 1;
  e.moves[0] = BookMove{m, 0};
  table_[at] = e;
  ++header_.entries;
  ++header_.totalMoves;
  return 1;
}

void OpeningBook::RemoveEntry(uint32_t index) {
  std::copy(table_.begin() + index + 1, table_.begin() + header_.entries, table_.begin() + index);
  --header_.entries;
  table_[header_.entries] = BookEntry{};
}

bool OpeningBook::DeleteMove(ZobristKey key, int index) {
  if (!Search(key)) {
    ShowStatement(ShownText("Messages", "开局库里没找到本局面!"), ShownText("Messages", BookErrorTitle));
    return false;
  }
  const uint32_t at = header_.foundIndex;
  BookEntry& e = table_[at];
  if (index < 0 || index >= e.count) return false;
  std::copy(e.moves + index + 1, e.moves + e.count, e.moves + index);
  e.moves[--e.count] = BookMove{0, 0};
  --header_.totalMoves;
  if (e.count == 0) RemoveEntry(at);
  return true;
}
