#pragma once
// The answers of a test in progress as the test record keeps them in
// RESPONSES: one character per question, position n for question n. The
// passage and bilingual screens store "1"-"4" (the chosen choice) and "0" for
// a withdrawn answer; the item screen "1"-"5" (the chosen response) and "0"
// for an item shown and left without an answer. A blank is a question never
// answered (never shown on the item screen). The remaining time is kept in
// TESTTIME as a fraction of a day.

#include <QString>

namespace delivery {

class ResponseRecord {
 public:
  static constexpr int kLength = 100;

  // The text as read from the record, padded with blanks to kLength (and cut
  // to it).
  explicit ResponseRecord(const QString& stored = {});

  const QString& text() const { return m_text; }
  // The character of question q (1-based); a blank outside 1..kLength.
  QChar at(int question) const;
  // The first q-1 characters, the answer, then the characters after q, cut
  // to kLength. Questions outside 1..kLength are ignored.
  void store(int question, QChar answer);
  // The item screen's rule: the chosen response's digit, "0" for none.
  void storeChoice(int question, int chosen);

 private:
  QString m_text;
};

// TESTTIME is a fraction of a day.
double testTimeFromMs(qint64 remainingMs);
qint64 msFromTestTime(double testTime);

}  // namespace delivery
