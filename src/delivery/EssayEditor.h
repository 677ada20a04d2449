#pragma once
// The writing box of the writing sample: a plain multi-line text box without
// a menu of editing commands. It takes only what the tables' code page can
// hold and stops at the essay's size limit; what it refuses it reports, so
// the screen can say so (nothing typed disappears without a word).

#include <QPlainTextEdit>
#include <functional>

namespace delivery {

class EssayEditor : public QPlainTextEdit {
 public:
  // The most characters an essay holds (a 5,000-word essay needs about 30,000).
  static constexpr int kCharacterLimit = 65000;

  explicit EssayEditor(QWidget* parent = nullptr);

  // The box's lines joined by CR LF, as the essay is stored.
  QString essayText() const;
  void setEssayText(const QString& stored);

  // Called with what was refused: characters the code page lacks, or the
  // limit reached.
  std::function<void(const QString& notice)> onRefused;
  // Called after every key press the box handled.
  std::function<void()> onKeyPressed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // The part of text that may go in at the cursor; the notice for the rest.
  QString admissible(const QString& text);
};

}  // namespace delivery
