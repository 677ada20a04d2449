/*
 * Builds the read-only review dialog: the constructor lays out a fixed-size text pane and a
 * default OK button, and the pane is filled from ReviewOpenSession only on the first show, through
 * showEvent and FormActivate. An event filter on the pane moves focus straight to OK.
 */
#include "maintenance/ReviewOpenForm.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "maintenance/OpenSessionFolders.h"

namespace maintenance {
namespace {

constexpr int kReviewWidth = 460;
constexpr int kReviewHeight = 360;
constexpr int kTabStopPixels = 48;

}  // namespace

TReviewOpenForm::TReviewOpenForm(const core::SessionState& state, QString id, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(state), m_id(std::move(id)) {
  setObjectName(QStringLiteral("ReviewOpenForm"));
  setWindowTitle(QStringLiteral("Review Open Session"));
  setFixedSize(kReviewWidth, kReviewHeight);
  auto* layout = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab characters in the review text line up on 48-pixel stops.
  Memo1->setTabStopDistance(kTabStopPixels);
  // The text is only to be read: focus passes on to OK.
  Memo1->installEventFilter(this);
  layout->addWidget(Memo1, 1);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(btnOK, 0, Qt::AlignHCenter);
}

QString TReviewOpenForm::reviewText() const { return Memo1->toPlainText(); }

void TReviewOpenForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

bool TReviewOpenForm::eventFilter(QObject* watched, QEvent* event) {
  // Only the focus is moved; passing the event on to the base class leaves its normal handling in
  // place.
  if (watched == Memo1 && event->type() == QEvent::FocusIn) btnOK->setFocus();
  return QDialog::eventFilter(watched, event);
}

void TReviewOpenForm::FormActivate() {
  // m_built keeps the text from being rebuilt when the dialog is shown again, so ReviewOpenSession
  // runs at most once per dialog.
  if (m_built) return;
  m_built = true;
  // Each string ReviewOpenSession answers becomes one line of the pane.
  Memo1->setPlainText(ReviewOpenSession(m_state, m_id).join(QLatin1Char('\n')));
}

}  // namespace maintenance
