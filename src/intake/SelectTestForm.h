#pragma once
// TSelectTestForm, "Preview Test": the proctor picks an installed test to
// preview. Created once for a run of previews and shown again after each.

#include <QDialog>
#include <QList>

#include "intake/PreviewPicker.h"

class QListWidget;
class QPushButton;

namespace intake {

class TSelectTestForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSelectTestForm(const QList<PreviewTest>& tests, QWidget* parent = nullptr);

  // The file name of the row selected; "" without one.
  QString chosenFile() const;

 private:
  void lbTestsSelectionChanged();
  void btnPreviewClick();

  QList<PreviewTest> m_tests;
  QListWidget* lbTests;
  QPushButton* btnPreview;
  QPushButton* btnDone;
};

}  // namespace intake
