"""Elo estimate with its error bar and the sequential probability ratio test, for tools/match.py."""
import math


def score_to_elo(p):
    p = min(max(p, 1e-6), 1 - 1e-6)
    return -400.0 * math.log10(1.0 / p - 1.0)


def elo_to_score(elo):
    return 1.0 / (1.0 + 10.0 ** (-elo / 400.0))


def elo_estimate(wins, draws, losses):
    """(elo, error of the 95% interval, score) from the first engine's results; error is
    half the interval's width in Elo, None when nothing is known yet."""
    n = wins + draws + losses
    if n == 0:
        return 0.0, None, 0.5
    p = (wins + 0.5 * draws) / n
    var = (wins * (1 - p) ** 2 + draws * (0.5 - p) ** 2 + losses * p ** 2) / n
    sigma = math.sqrt(var / n)
    low, high = p - 1.96 * sigma, p + 1.96 * sigma
    if low <= 0 or high >= 1:
        return score_to_elo(p), None, p
    return score_to_elo(p), (score_to_elo(high) - score_to_elo(low)) / 2, p


def sprt_bounds(alpha, beta):
    return math.log(beta / (1 - alpha)), math.log((1 - beta) / alpha)


def sprt_llr(wins, draws, losses, elo0, elo1):
    """Log-likelihood ratio of elo1 against elo0 (logistic Elo), in the normal approximation
    of the trinomial results that fishtest and the usual match tools use."""
    n = wins + draws + losses
    if n == 0 or wins == n or losses == n:
        return 0.0
    p = (wins + 0.5 * draws) / n
    var = (wins * (1 - p) ** 2 + draws * (0.5 - p) ** 2 + losses * p ** 2) / n
    if var <= 0:
        return 0.0
    s0, s1 = elo_to_score(elo0), elo_to_score(elo1)
    return (s1 - s0) * (2 * p - s0 - s1) * n / (2 * var)


def sprt_state(wins, draws, losses, elo0, elo1, alpha, beta):
    """(llr, lower, upper, verdict) with verdict 'H1' (elo1 holds), 'H0' or None (go on)."""
    llr = sprt_llr(wins, draws, losses, elo0, elo1)
    lower, upper = sprt_bounds(alpha, beta)
    verdict = "H1" if llr >= upper else "H0" if llr <= lower else None
    return llr, lower, upper, verdict
