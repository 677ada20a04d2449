/*
 * Generates the demo's three diagnostic algebra tests and the tutorial's practice items from
 * seeded templates, so every run yields the same questions and keys. Each template draws numbers
 * from Dice and builds a question, its correct answer and likely slips. makeItem then drops
 * repeated slips, fills any gap with near misses and draws the keyed position. makeItems
 * interleaves the subscores' templates and redraws any repeated question. makeTests sets each
 * test's titles, subscores and score conversion. DemoItemTests and PracticeItems build their
 * results once, and DemoItemTest's methods derive the key and subscore strings from the items.
 */
#include "democollege/DemoItems.h"

#include <cstdint>
#include <algorithm>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace democollege {
namespace {

// A fixed-seed generator with its own range mapping, so the items are the
// same whatever the standard library's distributions do.
class Dice {
 public:
  // The same seed always gives the same sequence of draws. Any extra draw, such as a redraw,
  // changes every item made after it.
  explicit Dice(std::uint64_t seed) : m_state(seed) {}
  // Maps the next value into low..high inclusive by remainder. between(1, 4) takes the value
  // modulo 4, giving 0 to 3, and adds 1, so high must not be below low.
  int between(int low, int high) {
    return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
  }
  // Draws an index from 0 to size − 1, so the vector must not be empty. Callers here copy the
  // result into an int right away, because the braced lists they pass are temporaries.
  template <typename T>
  const T& pick(const std::vector<T>& values) {
    return values[static_cast<std::size_t>(between(0, static_cast<int>(values.size()) - 1))];
  }

 private:
  // m_state is the only state. Each call advances it by a fixed step and mixes the result.
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t m_state;
};

// The minus sign that num, linear and the templates use for every negative value shown.
const QString kMinus = QStringLiteral("\u2212");

// num(-5) gives the minus sign followed by 5. Zero and positive values print as QString::number
// writes them.
QString num(long long value) { return value < 0 ? kMinus + QString::number(-value) : QString::number(value); }

// Looks up each decimal digit of exponent in digits by its digit value, so power(12) is the entry
// for 1 followed by the entry for 2.
QString power(int exponent) {
  static const char16_t digits[] = u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
  QString text;
  for (const QChar c : QString::number(exponent)) text += QChar(digits[c.digitValue()]);
  return text;
}

// ax + b written as a college text would: "3x + 4", "x − 2", "−x".
QString linear(int a, int b, const QString& variable = QStringLiteral("x")) {
  // A coefficient of 1 or −1 is written without its number, and b of 0 adds nothing. linear(-2,
  // -5) gives "−2x − 5" with minus signs, and linear(4, 0) gives "4x".
  QString text = a == 1 ? variable : a == -1 ? kMinus + variable : num(a) + variable;
  if (b > 0) text += QStringLiteral(" + ") + QString::number(b);
  if (b < 0) text += QStringLiteral(" ") + kMinus + QStringLiteral(" ") + QString::number(-b);
  return text;
}

// The templates do their arithmetic on the raw numerator and denominator. Only text() reduces, so
// slips are compared in reduced form.
struct Fraction {
  long long n;
  long long d;
  Fraction reduced() const {
    // g carries the sign of d, so the reduced denominator is positive: {6, −8} gives g = −2 and
    // then {−3, 4}, while {−6, −8} gives {3, 4}.
    const long long g = std::gcd(n, d) * (d < 0 ? -1 : 1);
    return {n / g, d / g};
  }
  QString text() const {
    const Fraction r = reduced();
    // A denominator of 1 after reduction prints as a whole number: {14, 7} gives "2" and {14, 21}
    // gives "2/3".
    return r.d == 1 ? num(r.n) : num(r.n) + u'/' + QString::number(r.d);
  }
};

// Writes hundredths as a decimal without trailing zeros: 125 gives "1.25", 130 gives "1.3" and 300
// gives "3". The trimming stops at the point, so 1000 gives "10", not "1".
QString decimal(int hundredths) {
  QString text = QString::number(hundredths / 100) + u'.' + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

// Always two digits of cents: 245 gives "$2.45" and 5 gives "$0.05".
QString money(int cents) { return QStringLiteral("$") + QString::number(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0')); }

// An item from its correct answer and likely wrong answers (common slips
// first); the keyed position is drawn, the wrong answers fill the others.
DemoItem makeItem(Dice& dice, int choiceCount, int subscore, const QString& question, const QString& correct,
                  QStringList wrong) {
  // Wrong answers keep their given order, minus any that equal the correct answer or an earlier
  // slip. Only the first choiceCount − 1 of them are used, so any further slips are spares.
  QStringList distinct;
  const auto offer = [&](const QString& candidate) {
    if (candidate != correct && !distinct.contains(candidate)) distinct.append(candidate);
  };
  for (const QString& candidate : wrong) offer(candidate);
  // Whole-number answers fall back on near misses when the slips coincide.
  bool whole = false;
  // The correct answer counts as whole when it parses as an integer once its minus sign is
  // replaced by a hyphen. Fractions, decimals, money and expressions fail to parse and get no near
  // misses.
  const long long value = QString(correct).replace(kMinus, QStringLiteral("-")).toLongLong(&whole);
  // Offers value + step and then value − step, for step 1, 2 and so on, until there are enough.
  // For example, correct "12" with choiceCount 4 and slips {"12", "13", "13"} leaves {"13"}; step
  // 1 adds "11" ("13" is already there) and step 2 adds "14".
  for (long long step = 1; whole && distinct.size() < choiceCount - 1; ++step) {
    offer(num(value + step));
    offer(num(value - step));
  }
  // An answer that is not whole and has too few distinct slips stops generation with a logic_error
  // naming the question.
  if (distinct.size() < choiceCount - 1)
    throw std::logic_error("too few distinct wrong answers for: " + question.toStdString());
  DemoItem item;
  item.question = question;
  item.subscore = subscore;
  // The key is drawn after all of the template's own draws, from the same Dice stream, so it is
  // reproduced with them.
  item.key = dice.between(1, choiceCount);
  int next = 0;
  // With key 3 and slips {p, q, r}, the choices are p, q, the correct answer, then r.
  for (int position = 1; position <= choiceCount; ++position)
    item.choices.append(position == item.key ? correct : distinct[next++]);
  return item;
}

QStringList numbers(std::initializer_list<long long> values) {
  QStringList list;
  for (const long long v : values) list.append(num(v));
  return list;
}

using ItemMaker = std::function<DemoItem(Dice&, int choiceCount, int subscore)>;

// Items take the subscores in turn, each subscore cycling through its templates.
std::vector<DemoItem> makeItems(std::uint64_t seed, int itemCount, int choiceCount,
                                const std::vector<std::vector<ItemMaker>>& subscores) {
  // One Dice per test, so each test's items depend only on its own seed.
  Dice dice(seed);
  std::vector<DemoItem> items;
  // Items are made in rounds of one per subscore, and any remainder of itemCount is dropped. 40
  // items over 4 subscores makes 10 rounds, so items 1, 5, 9 and so on belong to subscore 1.
  const int perSubscore = itemCount / static_cast<int>(subscores.size());
  for (int i = 0; i < perSubscore; ++i)
    for (std::size_t s = 0; s < subscores.size(); ++s) {
      // Round i uses template i modulo the subscore's template count, so three templates repeat as
      // 0, 1, 2, 0 and so on. Subscore numbers passed on start at 1.
      const ItemMaker& make = subscores[s][static_cast<std::size_t>(i) % subscores[s].size()];
      // A question asked twice in one test is drawn again.
      DemoItem item = make(dice, choiceCount, static_cast<int>(s) + 1);
      // Compares against every earlier item of this test, in any subscore. Each redraw uses up
      // more draws and so changes all later items.
      while (std::any_of(items.begin(), items.end(), [&item](const DemoItem& earlier) { return earlier.question == item.question; }))
        item = make(dice, choiceCount, static_cast<int>(s) + 1);
      items.push_back(item);
    }
  return items;
}

// Algebra readiness: whole numbers, fractions, decimals and percents, ratios.
std::vector<std::vector<ItemMaker>> readinessTemplates() {
  const std::vector<ItemMaker> whole = {
      [](Dice& d, int c, int s) {
        // Three-digit operands. The slips are off by ten, a hundred or one.
        const int a = d.between(218, 689), b = d.between(145, 398);
        return makeItem(d, c, s, QStringLiteral("Add:   %1 + %2").arg(a).arg(b), num(a + b),
                        numbers({a + b - 10, a + b + 100, a + b - 100, a + b + 10, a + b + 1}));
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(23, 87), b = d.between(4, 9);
        return makeItem(d, c, s, QStringLiteral("Multiply:   %1 \u00D7 %2").arg(a).arg(b), num(a * b),
                        numbers({a * b - b, a * b + 10, a + b, a * b + a, a * b - 10}));
      },
      [](Dice& d, int c, int s) {
        // The dividend is b × q, so the quotient is always the whole number q.
        const int b = d.between(6, 12), q = d.between(14, 48);
        return makeItem(d, c, s, QStringLiteral("Divide:   %1 \u00F7 %2").arg(b * q).arg(b), num(q),
                        numbers({q + 1, q - 1, q * 10, q + b, q - 2}));
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(3, 9), b = d.between(2, 8), e = d.between(3, 7);
        // The answer multiplies before adding, as the order of operations requires. The first slip
        // adds first: (a + b) × e.
        return makeItem(d, c, s, QStringLiteral("Evaluate:   %1 + %2 \u00D7 %3").arg(a).arg(b).arg(e), num(a + b * e),
                        numbers({(a + b) * e, a + b + e, a * b + e, a + b * e + 1, a * b * e}));
      },
  };
  const std::vector<ItemMaker> fractions = {
      [](Dice& d, int c, int s) {
        // The sum is taken over b × dd and reduced by text(): 1/4 + 3/8 is 20/32, shown as 5/8.
        // Each numerator is below its denominator.
        const int b = d.pick<int>({3, 4, 5, 6}), dd = d.pick<int>({7, 8, 9}), a = d.between(1, b - 1), e = d.between(1, dd - 1);
        const Fraction sum{a * dd + e * b, b * dd};
        return makeItem(d, c, s, QStringLiteral("Add:   %1/%2 + %3/%4").arg(a).arg(b).arg(e).arg(dd), sum.text(),
                        {Fraction{a + e, b + dd}.text(), Fraction{a * e, b * dd}.text(), Fraction{a + e, b * dd}.text(),
                         Fraction{sum.n + 1, sum.d}.text(), Fraction{sum.n, sum.d + 1}.text()});
      },
      [](Dice& d, int c, int s) {
        // The first slip multiplies across the diagonal, giving a × dd over b × e.
        const int a = d.between(1, 4), b = d.between(5, 9), e = d.between(2, 5), dd = d.between(6, 11);
        const Fraction product{a * e, b * dd};
        return makeItem(d, c, s, QStringLiteral("Multiply:   %1/%2 \u00D7 %3/%4").arg(a).arg(b).arg(e).arg(dd),
                        product.text(),
                        {Fraction{a * dd, b * e}.text(), Fraction{a + e, b + dd}.text(), Fraction{a * e, b + dd}.text(),
                         Fraction{a * e + 1, b * dd}.text(), Fraction{a + e, b * dd}.text()});
      },
      [](Dice& d, int c, int s) {
        // e is fixed at 1 and dd is at least 5, so 1/dd stays below a/b, which is at least 1/4.
        // The difference is therefore positive: 1/2 − 1/5 = 3/10.
        const int b = d.pick<int>({2, 3, 4}), dd = d.pick<int>({5, 7, 9}), a = d.between(1, b - 1), e = 1;
        const Fraction difference{a * dd - e * b, b * dd};
        return makeItem(d, c, s, QStringLiteral("Subtract:   %1/%2 \u2212 %3/%4").arg(a).arg(b).arg(e).arg(dd),
                        difference.text(),
                        {Fraction{a - e, dd - b}.text(), Fraction{a - e, b * dd}.text(), Fraction{a * dd + e * b, b * dd}.text(),
                         Fraction{difference.n + 1, difference.d}.text(), Fraction{difference.n, difference.d + 2}.text()});
      },
      [](Dice& d, int c, int s) {
        // n and dd come from separate lists of primes, so n/dd is already in lowest terms, and the
        // question shows both multiplied by f. The slips are built with arg rather than Fraction,
        // so they stay unreduced as written.
        const int f = d.between(3, 8), n = d.pick<int>({2, 3, 5}), dd = d.pick<int>({7, 11, 13});
        return makeItem(d, c, s, QStringLiteral("Write %1/%2 in lowest terms.").arg(n * f).arg(dd * f),
                        Fraction{n, dd}.text(),
                        {QStringLiteral("%1/%2").arg(n + 1).arg(dd), QStringLiteral("%1/%2").arg(n * f).arg(dd),
                         QStringLiteral("%1/%2").arg(n).arg(dd * f), QStringLiteral("%1/%2").arg(dd).arg(n),
                         QStringLiteral("%1/%2").arg(n).arg(dd + f)});
      },
  };
  const std::vector<ItemMaker> decimals = {
      [](Dice& d, int c, int s) {
        // n is a multiple of 20 and p a multiple of 5, so p × n / 100 is whole: 25% of 60 gives
        // 15. The slip n / p uses integer division, so 60 / 25 gives 2.
        const int p = d.pick<int>({10, 20, 25, 40, 75}), n = 20 * d.between(3, 15);
        return makeItem(d, c, s, QStringLiteral("What is %1% of %2?").arg(p).arg(n), num(p * n / 100),
                        numbers({p * n / 10, n - p, p * n / 100 + 10, n / p, p + n}));
      },
      [](Dice& d, int c, int s) {
        // Both operands are in hundredths: a runs from 1.05 to 3.95 and b is a tenths value from
        // 0.2 to 0.9. For example, 1.25 + 0.4 gives 1.65.
        const int a = d.between(105, 395), b = d.between(2, 9) * 10;
        return makeItem(d, c, s, QStringLiteral("Add:   %1 + %2").arg(decimal(a), decimal(b)), decimal(a + b),
                        {decimal(a + b / 10), decimal(a * 10 + b) , decimal(a + b + 100), decimal(a + b - 10), decimal(a + b * 10)});
      },
      [](Dice& d, int c, int s) {
        // h hundredths as a percent is h%: decimal(45) is 0.45 and the answer is 45%.
        const int h = d.between(11, 95);
        return makeItem(d, c, s, QStringLiteral("Write %1 as a percent.").arg(decimal(h)), QString::number(h) + u'%',
                        {decimal(h * 10) + u'%', decimal(h) + u'%', QString::number(h * 10) + u'%',
                         QString::number(h + 1) + u'%', QString::number(100 - h) + u'%'});
      },
      [](Dice& d, int c, int s) {
        // 0.a × 0.b is a × b hundredths: 0.3 × 0.4 is decimal(12), which is 0.12.
        const int a = d.between(2, 9), b = d.between(2, 9);
        return makeItem(d, c, s, QStringLiteral("Multiply:   0.%1 \u00D7 0.%2").arg(a).arg(b), decimal(a * b),
                        {decimal(a * b * 10), num(a * b), decimal((a + b) * 10), decimal(a * b + 1), decimal(a * b * 100)});
      },
  };
  const std::vector<ItemMaker> ratios = {
      [](Dice& d, int c, int s) {
        // Prices are in cents. With k = 3 pens at 50 each the question shows $1.50, and m = 7
        // gives $3.50. m always exceeds k by 2 to 6.
        const int k = d.between(2, 5), each = d.between(35, 95), m = k + d.between(2, 6);
        return makeItem(d, c, s, QStringLiteral("If %1 pens cost %2, how much do %3 pens cost?").arg(k).arg(money(k * each)).arg(m),
                        money(m * each),
                        {money(k * each + m), money(m * each + each), money(m * each - each), money(k * each * m),
                         money(m * each + 100)});
      },
      [](Dice& d, int c, int s) {
        // The right-hand denominator is b × f, so x = a × f: 2/3 = x/12 gives 8.
        const int a = d.between(2, 5), b = d.between(3, 9), f = d.between(2, 6);
        return makeItem(d, c, s, QStringLiteral("Solve for x:   %1/%2 = x/%3").arg(a).arg(b).arg(b * f), num(a * f),
                        numbers({a * b, b * f - a, a + f, a * f + 1, a * f * 2}));
      },
      [](Dice& d, int c, int s) {
        // Twelve inches to the foot: 5 feet gives 60.
        const int f = d.between(3, 11);
        return makeItem(d, c, s, QStringLiteral("How many inches are in %1 feet?").arg(f), num(12 * f),
                        numbers({10 * f, 3 * f, 12 * f + 12, 36 * f, 12 + f}));
      },
      [](Dice& d, int c, int s) {
        // want is a multiple of loaves, so cups × want / loaves is whole: 3 cups for 2 loaves,
        // scaled to 6 loaves, gives 9.
        const int cups = d.between(2, 4), loaves = d.between(2, 3), want = loaves * d.between(2, 4);
        return makeItem(d, c, s,
                        QStringLiteral("A recipe uses %1 cups of flour for %2 loaves of bread.\nHow many cups are needed for %3 loaves?")
                            .arg(cups).arg(loaves).arg(want),
                        num(cups * want / loaves),
                        numbers({cups * want, cups + want - loaves, cups * want / loaves + cups, want, cups * loaves}));
      },
  };
  return {whole, fractions, decimals, ratios};
}

// Elementary algebra: signed numbers, linear equations, polynomials,
// factoring, word problems.
std::vector<std::vector<ItemMaker>> elementaryTemplates() {
  const std::vector<ItemMaker> signedNumbers = {
      [](Dice& d, int c, int s) {
        // The answer b − a can be negative or positive, and num writes it with the minus sign:
        // (−9) + 4 gives −5.
        const int a = d.between(5, 19), b = d.between(2, 14);
        return makeItem(d, c, s, QStringLiteral("Simplify:   (%1) + %2").arg(num(-a)).arg(b), num(b - a),
                        numbers({a - b, -a - b, a + b, b - a + 2, -(b - a) + 1}));
      },
      [](Dice& d, int c, int s) {
        // Two negatives multiply to the positive a × b. The first slip keeps the negative sign.
        const int a = d.between(3, 12), b = d.between(2, 9);
        return makeItem(d, c, s, QStringLiteral("Multiply:   (%1)(%2)").arg(num(-a)).arg(num(-b)), num(a * b),
                        numbers({-a * b, -a - b, a + b, a * b - 1, -(a * b) + 2}));
      },
      [](Dice& d, int c, int s) {
        // Subtracting −b adds b: 7 − (−3) gives 10.
        const int a = d.between(4, 15), b = d.between(3, 12);
        return makeItem(d, c, s, QStringLiteral("Simplify:   %1 \u2212 (%2)").arg(a).arg(num(-b)), num(a + b),
                        numbers({a - b, -a - b, b - a, a + b + 1, a * b}));
      },
      [](Dice& d, int c, int s) {
        const int b = d.between(2, 9), q = d.between(3, 11);
        // The dividend −b × q is a multiple of b, so the quotient −q is whole.
        return makeItem(d, c, s, QStringLiteral("Divide:   (%1) \u00F7 %2").arg(num(-b * q)).arg(b), num(-q),
                        numbers({q, -b, -q * b, -q + 1, b - q}));
      },
  };
  const std::vector<ItemMaker> equations = {
      [](Dice& d, int c, int s) {
        // The right side is computed from the drawn x, so the equation always has the integer
        // solution x, which can be 0 or negative. For x = 5 the question reads 3x − 4 = 11.
        const int a = d.between(2, 7), x = d.between(-6, 9), b = d.between(-9, 12);
        return makeItem(d, c, s, QStringLiteral("Solve for x:   %1 = %2").arg(linear(a, b)).arg(num(a * x + b)), num(x),
                        numbers({x + 1, -x, a * x, x - 2, a * x + b - b * 2}));
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 5), x = d.between(2, 10), b = d.between(1, 6);
        // The right side is a(x − b), so x is the solution. Since x can be at or below b, that
        // side can be 0 or negative.
        return makeItem(d, c, s, QStringLiteral("Solve for x:   %1(x \u2212 %2) = %3").arg(a).arg(b).arg(a * (x - b)), num(x),
                        numbers({x - b, x - 2 * b, a * x, x + 1, (a * (x - b)) + b}));
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 9), x = d.between(-5, 6), b = d.between(1, 12);
        // The question writes a x − b through linear(a, −b): at x = −2, 3x − 4 gives −10.
        return makeItem(d, c, s, QStringLiteral("If x = %1, what is the value of %2?").arg(num(x)).arg(linear(a, -b)),
                        num(a * x - b), numbers({a * x + b, a + x - b, -a * x - b, a * x - b + 1, x - b}));
      },
  };
  const std::vector<ItemMaker> polynomials = {
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 6), b = d.between(2, 7);
        // Exponents add when powers of x multiply, so x^2 · x^3 gives x^5. The slips multiply the
        // exponents or double the coefficient.
        return makeItem(d, c, s, QStringLiteral("Simplify:   x%1 \u00B7 x%2").arg(power(a), power(b)),
                        QStringLiteral("x") + power(a + b),
                        {QStringLiteral("x") + power(a * b), QStringLiteral("2x") + power(a + b), QStringLiteral("x") + power(a + b + 1),
                         QStringLiteral("2x") + power(a * b), QStringLiteral("x") + power(std::abs(a - b) + 1)});
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 8), b = d.between(1, 9), e = d.between(2, 7), f = d.between(1, 9);
        // Like terms combine: (3x + 2) + (4x − 5) gives 7x − 3. When b − f is 0, linear writes
        // only the x term.
        return makeItem(d, c, s, QStringLiteral("Simplify:   (%1) + (%2)").arg(linear(a, b), linear(e, -f)), linear(a + e, b - f),
                        {linear(a + e, b + f), linear(a - e, b - f), linear(a * e, b - f), linear(a + e + 1, b - f),
                         num(a + e + b - f) + QStringLiteral("x")});
      },
      [](Dice& d, int c, int s) {
        // b exceeds a, so the middle coefficient a + b is at least 3. quad(m, k) puts the square
        // term before linear(m, k), so (x + 2)(x + 3) gives x^2 + 5x + 6. Six slips are listed,
        // but only choiceCount − 1 of them are used.
        const int a = d.between(1, 5), b = a + d.between(1, 4);
        const QString x2 = QStringLiteral("x") + power(2);
        const auto quad = [&](int m, int k) { return x2 + QStringLiteral(" + ") + linear(m, k); };
        return makeItem(d, c, s, QStringLiteral("Multiply:   (x + %1)(x + %2)").arg(a).arg(b), quad(a + b, a * b),
                        {x2 + QStringLiteral(" + ") + QString::number(a * b), quad(a * b, a + b), quad(a + b, a + b),
                         quad(a + b + 1, a * b), x2 + QStringLiteral(" + ") + QString::number(a + b) + QStringLiteral("x"),
                         quad(a + b, a * b + 1)});
      },
  };
  const std::vector<ItemMaker> factoring = {
      [](Dice& d, int c, int s) {
        // The trinomial is built from a and b, so (x + a)(x + b) is its factoring. Because b is
        // greater than a, the two factors always differ.
        const int a = d.between(1, 5), b = a + d.between(1, 4);
        const QString question = QStringLiteral("Factor:   x%1 + %2x + %3").arg(power(2)).arg(a + b).arg(a * b);
        const auto pair = [](int p, int q) { return QStringLiteral("(x + %1)(x + %2)").arg(p).arg(q); };
        return makeItem(d, c, s, question, pair(a, b),
                        {pair(1, a * b), QStringLiteral("(x \u2212 %1)(x \u2212 %2)").arg(a).arg(b), pair(a, b + 1),
                         pair(a, a + b), QStringLiteral("x(x + %1)").arg(a + b), pair(a + 1, b + 1), pair(a + b, a * b)});
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 9), b = d.between(2, 9);
        // ax + ab factors as a(x + b). The slips take out the wrong factor or none at all.
        return makeItem(d, c, s, QStringLiteral("Factor completely:   %1x + %2").arg(a).arg(a * b), QStringLiteral("%1(x + %2)").arg(a).arg(b),
                        {QStringLiteral("%1(x + %2)").arg(a).arg(a * b), QStringLiteral("x(%1 + %2)").arg(a).arg(a * b),
                         QStringLiteral("%1(x + %2)").arg(b).arg(a), QStringLiteral("%1x(1 + %2)").arg(a).arg(b),
                         QStringLiteral("%1(%2x + 1)").arg(a).arg(b)});
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 9);
        // A difference of squares: x^2 − a^2 = (x + a)(x − a).
        return makeItem(d, c, s, QStringLiteral("Factor:   x%1 \u2212 %2").arg(power(2)).arg(a * a),
                        QStringLiteral("(x + %1)(x \u2212 %1)").arg(a),
                        {QStringLiteral("(x \u2212 %1)(x \u2212 %1)").arg(a), QStringLiteral("(x + %1)(x + %1)").arg(a),
                         QStringLiteral("(x \u2212 %1)(x + %2)").arg(a * a).arg(1), QStringLiteral("x(x \u2212 %1)").arg(a * a),
                         QStringLiteral("(x + %1)(x \u2212 %2)").arg(a * 2).arg(a)});
      },
  };
  const std::vector<ItemMaker> words = {
      [](Dice& d, int c, int s) {
        // Two consecutive integers n and n + 1 sum to 2n + 1, so the smaller one is n: a sum of 41
        // gives 20.
        const int n = d.between(12, 60);
        return makeItem(d, c, s,
                        QStringLiteral("The sum of two consecutive integers is %1.\nWhat is the smaller integer?").arg(2 * n + 1),
                        num(n), numbers({n + 1, 2 * n, n - 1, (2 * n + 1) / 3, n + 2}));
      },
      [](Dice& d, int c, int s) {
        // l exceeds w by 3 to 12, and the perimeter 2(w + l) together with w gives back l: width 5
        // and length 9 make a perimeter of 28.
        const int w = d.between(4, 15), l = w + d.between(3, 12);
        return makeItem(d, c, s,
                        QStringLiteral("A rectangle has a perimeter of %1 feet and a width of %2 feet.\nWhat is its length in feet?")
                            .arg(2 * (w + l)).arg(w),
                        num(l), numbers({2 * (w + l) - w, w + l, l + w / 2, 2 * l, l - 1}));
      },
      [](Dice& d, int c, int s) {
        // The question shows a x + b and the answer is x: 3 more than 4 times a number is 23, so
        // the number is 5.
        const int a = d.between(3, 9), x = d.between(4, 15), b = d.between(2, 11);
        return makeItem(d, c, s, QStringLiteral("%1 more than %2 times a number is %3.\nWhat is the number?").arg(b).arg(a).arg(a * x + b),
                        num(x), numbers({x + 1, a * x, (a * x + b) / a + 1, x - 1, a * x + 2 * b}));
      },
  };
  return {signedNumbers, equations, polynomials, factoring, words};
}

// Intermediate algebra: inequalities and lines, quadratics, rational
// expressions, exponents and radicals, functions.
std::vector<std::vector<ItemMaker>> intermediateTemplates() {
  const std::vector<ItemMaker> lines = {
      [](Dice& d, int c, int s) {
        // a is positive, so a x + b > a x0 + b reduces to x > x0 and keeps the > sign. The slips
        // flip the sign or shift the bound.
        const int a = d.between(2, 6), x = d.between(-4, 8), b = d.between(1, 9);
        return makeItem(d, c, s, QStringLiteral("Solve:   %1 > %2").arg(linear(a, b)).arg(num(a * x + b)),
                        QStringLiteral("x > ") + num(x),
                        {QStringLiteral("x < ") + num(x), QStringLiteral("x > ") + num(x + 1), QStringLiteral("x > ") + num(a * x),
                         QStringLiteral("x < ") + num(-x), QStringLiteral("x > ") + num(x - b)});
      },
      [](Dice& d, int c, int s) {
        // x2 is x1 + run with run at least 1, so the line is never vertical. y2 = y1 + m × run
        // makes the slope exactly m, which can be 0 or negative.
        const int x1 = d.between(-3, 3), y1 = d.between(-4, 4), run = d.between(1, 4), m = d.between(-3, 4);
        // The reciprocal slip uses 1 as its denominator when m is 0, so Fraction never gets a zero
        // denominator.
        const int x2 = x1 + run, y2 = y1 + m * run;
        return makeItem(d, c, s,
                        QStringLiteral("What is the slope of the line through (%1, %2) and (%3, %4)?").arg(num(x1), num(y1), num(x2), num(y2)),
                        num(m), {num(-m), Fraction{run, m == 0 ? 1 : m}.text(), num(m + 1), num(m - 1), num(y2 - x2), num(2 * m + 3)});
      },
  };
  const std::vector<ItemMaker> quadratics = {
      [](Dice& d, int c, int s) {
        // x^2 − (a + b)x + ab = 0 has the roots a and b, with b above a: 2 and 5 give x^2 − 7x +
        // 10.
        const int a = d.between(1, 5), b = a + d.between(1, 5);
        const auto roots = [](int p, int q) { return QStringLiteral("x = %1 or x = %2").arg(num(p), num(q)); };
        return makeItem(d, c, s, QStringLiteral("Solve:   x%1 \u2212 %2x + %3 = 0").arg(power(2)).arg(a + b).arg(a * b),
                        roots(a, b), {roots(-a, -b), roots(1, a * b), roots(a, -b), roots(-a, b), roots(a + 1, b - 1)});
      },
      [](Dice& d, int c, int s) {
        // h is 1 to 5 with a drawn sign. k's magnitude always exceeds |h|, so swapping or negating
        // coordinates never reproduces the vertex.
        const int h = d.between(1, 5) * (d.between(0, 1) == 0 ? 1 : -1);
        const int k = (std::abs(h) + d.between(1, 4)) * (d.between(0, 1) == 0 ? 1 : -1);
        const auto point = [](int p, int q) { return QStringLiteral("(%1, %2)").arg(num(p), num(q)); };
        // Writes x − h for positive h and x + |h| for negative h, so the equation reads in vertex
        // form and the answer is (h, k).
        const QString shifted = h >= 0 ? QStringLiteral("(x \u2212 %1)").arg(h) : QStringLiteral("(x + %1)").arg(-h);
        return makeItem(d, c, s,
                        QStringLiteral("What is the vertex of the parabola y = %1%2 %3?").arg(shifted, power(2), k < 0 ? kMinus + QStringLiteral(" ") + QString::number(-k) : QStringLiteral("+ ") + QString::number(k)),
                        point(h, k), {point(-h, k), point(h, -k), point(k, h), point(-h, -k), point(h + 1, k), point(h, k + 1)});
      },
  };
  const std::vector<ItemMaker> rational = {
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 9);
        // (x^2 − a^2)/(x − a) cancels to x + a.
        return makeItem(d, c, s, QStringLiteral("Simplify:   (x%1 \u2212 %2) / (x \u2212 %3)").arg(power(2)).arg(a * a).arg(a),
                        QStringLiteral("x + %1").arg(a),
                        {QStringLiteral("x \u2212 %1").arg(a), QStringLiteral("x + %1").arg(a * a), QStringLiteral("x"),
                         QStringLiteral("x%1 + %2").arg(power(2)).arg(a), QStringLiteral("%1").arg(a)});
      },
      [](Dice& d, int c, int s) {
        // The numerator is b × x, so (b × x)/x = b solves to x: 12/x = 3 gives 4.
        const int b = d.between(2, 6), x = d.between(2, 9);
        return makeItem(d, c, s, QStringLiteral("Solve for x:   %1/x = %2").arg(b * x).arg(b), num(x),
                        numbers({b * x * b, b, x + b, b * x - b, x - 1}));
      },
  };
  const std::vector<ItemMaker> radicals = {
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 5), b = d.between(2, 4);
        // A power of a power multiplies the exponents: (x^3)^2 gives x^6.
        return makeItem(d, c, s, QStringLiteral("Simplify:   (x%1)%2").arg(power(a), power(b)), QStringLiteral("x") + power(a * b),
                        {QStringLiteral("x") + power(a + b), QStringLiteral("x") + power(a * b + 1), QStringLiteral("%1x").arg(b) + power(a),
                         QStringLiteral("x") + power(a * b - 1), QStringLiteral("%1x").arg(a * b)});
      },
      [](Dice& d, int c, int s) {
        const int r = d.between(4, 15);
        // The radicand is the perfect square r × r, so the answer is r, from 4 to 15.
        return makeItem(d, c, s, QStringLiteral("Evaluate:   \u221A%1").arg(r * r), num(r),
                        numbers({r * r / 2, r + 1, r - 1, 2 * r, r * r - r}));
      },
  };
  const std::vector<ItemMaker> functions = {
      [](Dice& d, int c, int s) {
        const int a = d.between(2, 7), b = d.between(-8, 9), x = d.between(-4, 6);
        // f is evaluated as a x + b: f(x) = 2x − 3 at x = −1 gives −5.
        return makeItem(d, c, s, QStringLiteral("If f(x) = %1, what is f(%2)?").arg(linear(a, b)).arg(num(x)), num(a * x + b),
                        numbers({a * x - b, a + x + b, a * (x + b), a * x + b + a, x + b}));
      },
      [](Dice& d, int c, int s) {
        const int a = d.between(1, 9), x = d.between(-5, 5);
        // x squared minus a can be negative: x = 2 with a = 7 gives −3.
        return makeItem(d, c, s, QStringLiteral("If g(x) = x%1 \u2212 %2, what is g(%3)?").arg(power(2)).arg(a).arg(num(x)),
                        num(x * x - a), numbers({-x * x - a, 2 * x - a, x * x + a, x - a, x * x - a + 1, -(x * x) + a}));
      },
  };
  return {lines, quadratics, rational, radicals, functions};
}

// Each test's identity, timing, choice count and subscore lists are set by hand, then its items
// are generated from its own seed. The subscore names, abbreviations and mastery levels have one
// entry per template group that the test passes to makeItems.
std::vector<DemoItemTest> makeTests() {
  DemoItemTest readiness;
  readiness.number = 1;
  readiness.file = QStringLiteral("AR40S01");
  readiness.code = QStringLiteral("ARD");
  readiness.title = QStringLiteral("Algebra Readiness Diagnostic Test");
  readiness.shortTitle = QStringLiteral("Algebra Readiness");
  readiness.reportTitle = QStringLiteral("Algebra Readiness Diagnostic Report");
  readiness.formLetter = QStringLiteral("A");
  readiness.timeLimit = 45;
  readiness.choiceCount = 4;
  readiness.subscoreNames = {QStringLiteral("Whole Numbers"), QStringLiteral("Fractions"), QStringLiteral("Decimals and Percents"),
                             QStringLiteral("Ratios and Measurement")};
  readiness.subscoreAbbreviations = {QStringLiteral("WHOLE"), QStringLiteral("FRACT"), QStringLiteral("DECPCT"), QStringLiteral("RATIO")};
  // One mastery level per subscore, in subscore order.
  readiness.masteryLevels = {8, 7, 7, 7};
  // Scaled scores from 20 to 120, as the college reports them to students.
  for (int raw = 0; raw <= 40; ++raw) readiness.conversion.push_back(20 + (raw * 100 + 20) / 40);
  // 40 items over four subscores, ten each.
  readiness.items = makeItems(0x51A7C0DE0001ULL, 40, 4, readinessTemplates());

  DemoItemTest elementary;
  elementary.number = 2;
  elementary.file = QStringLiteral("EA50C86");
  elementary.code = QStringLiteral("EAD");
  elementary.title = QStringLiteral("Elementary Algebra Diagnostic Test");
  elementary.shortTitle = QStringLiteral("Elementary Algebra");
  elementary.reportTitle = QStringLiteral("Elementary Algebra Diagnostic Report");
  // This test and the intermediate one use a single space as the form letter, not an empty string.
  elementary.formLetter = QStringLiteral(" ");
  elementary.timeLimit = 45;
  elementary.choiceCount = 5;
  elementary.subscoreNames = {QStringLiteral("Signed Numbers"), QStringLiteral("Linear Equations"),
                              QStringLiteral("Exponents and Polynomials"), QStringLiteral("Factoring"),
                              QStringLiteral("Word Problems")};
  elementary.subscoreAbbreviations = {QStringLiteral("SIGNED"), QStringLiteral("LINEQ"), QStringLiteral("POLY"),
                                      QStringLiteral("FACTOR"), QStringLiteral("WORD")};
  elementary.masteryLevels = {8, 8, 7, 7, 6};
  // 50 items over five subscores, ten each.
  elementary.items = makeItems(0x51A7C0DE0002ULL, 50, 5, elementaryTemplates());

  DemoItemTest intermediate;
  intermediate.number = 3;
  intermediate.file = QStringLiteral("IA45C91");
  intermediate.code = QStringLiteral("IAD");
  intermediate.title = QStringLiteral("Intermediate Algebra Diagnostic Test");
  intermediate.shortTitle = QStringLiteral("Intermediate Algebra");
  intermediate.reportTitle = QStringLiteral("Intermediate Algebra Diagnostic Report");
  intermediate.formLetter = QStringLiteral(" ");
  intermediate.timeLimit = 50;
  intermediate.choiceCount = 5;
  intermediate.subscoreNames = {QStringLiteral("Lines and Inequalities"), QStringLiteral("Quadratics"),
                                QStringLiteral("Rational Expressions"), QStringLiteral("Exponents and Radicals"),
                                QStringLiteral("Functions")};
  intermediate.subscoreAbbreviations = {QStringLiteral("LINES"), QStringLiteral("QUAD"), QStringLiteral("RATL"),
                                        QStringLiteral("RADIC"), QStringLiteral("FUNC")};
  intermediate.masteryLevels = {7, 7, 7, 7, 7};
  // 45 items over five subscores, nine each.
  intermediate.items = makeItems(0x51A7C0DE0003ULL, 45, 5, intermediateTemplates());
  return {readiness, elementary, intermediate};
}

// Only the file, code, title, choice count and items are set here. Both items carry subscore 0 and
// come from a seed of their own.
DemoItemTest makePractice() {
  DemoItemTest practice;
  practice.file = QStringLiteral("TU02T00");
  practice.code = QStringLiteral("TUT");
  practice.title = QStringLiteral("Practice Items");
  practice.choiceCount = 4;
  Dice dice(0x51A7C0DE0000ULL);
  // Four slips for four choices: only the first three distinct ones are used, so 14 for 8 + 7 and
  // 10 for the equation are never shown.
  practice.items = {
      makeItem(dice, 4, 0, QStringLiteral("Add:   8 + 7"), QStringLiteral("15"), numbers({1, 56, 87, 14})),
      makeItem(dice, 4, 0, QStringLiteral("Solve for x:   x + 4 = 10"), QStringLiteral("6"), numbers({14, 40, 4, 10})),
  };
  return practice;
}

}  // namespace

// One letter per item, with A for key 1: keys 2, 4 and 1 give "BDA".
QString DemoItemTest::answerKey() const {
  QString key;
  for (const DemoItem& item : items) key += QChar(u'A' + item.key - 1);
  return key;
}

// One character per item, '0' plus the subscore. Subscores 1 to 9 give single digits and practice
// items give '0'. Because makeItems interleaves the subscores, a four-subscore test reads 1234
// repeated.
QString DemoItemTest::subscorePattern() const {
  QString pattern;
  for (const DemoItem& item : items) pattern += QChar(u'0' + item.subscore);
  return pattern;
}

// Counts items by subscore number; 0 or a number no item carries gives 0.
int DemoItemTest::itemsInSubscore(int subscore) const {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [subscore](const DemoItem& i) { return i.subscore == subscore; }));
}

// Generated on the first call and reused afterwards. Since every seed is fixed, the items are the
// same on every run.
const std::vector<DemoItemTest>& DemoItemTests() {
  static const std::vector<DemoItemTest> tests = makeTests();
  return tests;
}

// Returns the first test whose code matches exactly (ARD, EAD or IAD); any other code throws
// invalid_argument. The practice items are not searched.
const DemoItemTest& DemoItemTestByCode(const QString& code) {
  for (const DemoItemTest& test : DemoItemTests())
    if (test.code == code) return test;
  throw std::invalid_argument("no demo test with code " + code.toStdString());
}

const DemoItemTest& PracticeItems() {
  // Built once on the first call, like the tests.
  static const DemoItemTest practice = makePractice();
  return practice;
}

}  // namespace democollege
