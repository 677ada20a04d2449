/*
 * Implements the shared base of the administrator screens. The constructor creates the vertical
 * body layout and the OK and Terminate buttons. Each button records its decision and accepts, so
 * exec() returns Accepted either way and callers read decision(). Subclasses add lines and lists,
 * then one button row, through the helpers, in the order they should appear.
 */
#include "intake/DuplicateScreenParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "widgets/ForegroundClaim.h"

namespace intake {

DuplicateScreen::DuplicateScreen(const char* objectName, const QString& caption, QWidget* parent)
    : QDialog(parent),
      m_body(new QVBoxLayout(this)),
      m_ok(makeButton("btnOK", QStringLiteral("&OK to proceed"))),
      m_terminate(makeButton("btnTerminate", QStringLiteral("&Terminate Session"))) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
  new widgets::ForegroundClaim(this);
  // Both buttons accept rather than one rejecting, because reject() is overridden to do nothing.
  connect(m_ok, &QPushButton::clicked, this, [this] {
    m_decision = DuplicateDecision::Proceed;
    accept();
  });
  connect(m_terminate, &QPushButton::clicked, this, [this] {
    m_decision = DuplicateDecision::Terminate;
    accept();
  });
}

QLabel* DuplicateScreen::addLine(const char* objectName, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setWordWrap(true);
  m_body->addWidget(label);
  return label;
}

QTreeWidget* DuplicateScreen::addList(const char* objectName, const QString& header, const QList<int>& stops,
                                      const QStringList& rows) {
  auto* list = new QTreeWidget(this);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  const QStringList columns = header.split(QLatin1Char('\t'));
  list->setHeaderLabels(columns);
  int left = 0;
  // Each column except the last gets the width from the previous stop to its own; stops beyond the
  // next-to-last column are ignored.
  for (int i = 0; i < stops.size() && i + 1 < columns.size(); ++i) {
    list->setColumnWidth(i, stops[i] - left);
    left = stops[i];
  }
  // Each row is split on tabs into the item's column texts.
  for (const QString& row : rows) new QTreeWidgetItem(list, row.split(QLatin1Char('\t')));
  // The last stop plus 200 leaves the final column at least 200 wide; with no stops the minimum is
  // 200.
  list->setMinimumWidth(left + 200);
  m_body->addWidget(list);
  return list;
}

void DuplicateScreen::addButtons(const QList<QPushButton*>& extra) {
  auto* row = new QHBoxLayout;
  row->addWidget(m_ok);
  row->addWidget(m_terminate);
  for (QPushButton* button : extra) row->addWidget(button);
  m_body->addLayout(row);
}

QPushButton* DuplicateScreen::makeButton(const char* objectName, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(objectName));
  // With autoDefault off, Enter presses only the button made default, such as OK on the retest
  // screen, not whichever button has focus.
  button->setAutoDefault(false);
  return button;
}

}  // namespace intake
