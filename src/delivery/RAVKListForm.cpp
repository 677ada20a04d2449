/*
 * Lays out and runs the passage screen's answer list: TRAVKListForm places one AnswerListCellLabel
 * per question in columns, heads the columns and sizes itself to the columns used, while
 * ShowRAVKList shows it modally and returns the question a double click chose, or 0 for the return
 * button. Placement follows one of three rules: the practice list in one column, five cells per
 * column, or one column per distinct group.
 */
#include "delivery/RAVKListForm.h"

#include <QLabel>
#include <QMap>
#include <algorithm>

#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/AnswerListCellLabel.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/ExamineeScreen.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"

namespace delivery {
namespace {

// Headings sit 8 pixels and cells 34 pixels below the title bar, so cells start 26 below the
// heading row; each row is 45 pixels further down.
constexpr int kListHeight = 440;
constexpr int kHeadingTop = 8;
constexpr int kCellsTop = 34;
constexpr int kRowPitch = 45;
constexpr int kScreenWidth = 640;
constexpr int kNarrowing = 90;

struct ListGeometry {
  int columnLeft = 15;
  int columnPitch = 90;
  QSize cell{62, 30};
};

// Where each cell goes: its column and row.
struct CellPlace {
  int column;
  int row;
};

class TRAVKListForm : public widgets::ExamineeScreen {
 public:
  TRAVKListForm(const RAVKListContent& content, core::SessionContext& session, QWidget* parent)
      : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session),
                                             widgets::ExamineeScreen::Placement::Centred),
                       parent) {
    setObjectName(QStringLiteral("RAVKListForm"));
    const PassageForm& form = *content.form;
    // The numbers layout, for a non-practice Numbers list, packs narrower columns: left 4, pitch
    // 53, cells 42 by 30 instead of 15, 90 and 62 by 30.
    const bool numbers = !content.practice && form.listKind == PassageListKind::Numbers;
    ListGeometry geometry;
    if (numbers) {
      geometry.columnLeft = 4;
      geometry.columnPitch = 53;
      geometry.cell = QSize(42, 30);
    }
    QStringList headings;
    QList<CellPlace> places;
    if (content.practice) {
      headings.append(QStringLiteral("Tutorial"));
      for (int i = 0; i < content.cells.size(); ++i) places.append({0, i});
    } else if (form.listKind == PassageListKind::FivePerColumn) {
      // With 12 cells, cell 7 goes to column 1, row 2, and (12 + 4) / 5 gives 3 columns. Only even
      // columns get a heading, column 2c taking listHeadings[c]; a heading past the list's end
      // reads empty.
      for (int i = 0; i < content.cells.size(); ++i) places.append({i / 5, i % 5});
      const int columns = (static_cast<int>(content.cells.size()) + 4) / 5;
      for (int c = 0; c < columns; ++c) headings.append(c % 2 == 0 ? form.listHeadings.value(c / 2) : QString());
    } else {
      // Columns follow ascending group order and rows count up per column in cell order: for
      // groups 3, 1, 3 the first cell goes to column 1 row 0, the second to column 0 row 0, the
      // third to column 1 row 1.
      QList<int> groups;
      for (const RAVKListCell& cell : content.cells)
        if (!groups.contains(cell.group)) groups.append(cell.group);
      std::sort(groups.begin(), groups.end());
      QMap<int, int> rows;
      for (const RAVKListCell& cell : content.cells) {
        const int column = static_cast<int>(groups.indexOf(cell.group));
        places.append({column, rows[column]++});
      }
      for (int c = 0; c < groups.size(); ++c)
        headings.append(form.listHeadings.value(c, numbers ? QString::number(groups.at(c)) : QString()));
    }
    int columns = 1;
    for (const CellPlace& place : places) columns = std::max(columns, place.column + 1);
    // The last column plus a 15-pixel margin, at least 360: three default columns need 15 + 180 +
    // 62 + 15 = 272, so 360 is used.
    int width = std::max(geometry.columnLeft + (columns - 1) * geometry.columnPitch + geometry.cell.width() + 15, 360);
    // RAVK 2 and 3 have fewer columns than RAVK 1: their list is 90 pixels
    // narrower than the screen, but never so narrow that a column is cut off.
    if (form.narrowList && !content.practice) width = std::max(width, kScreenWidth - kNarrowing);
    setFixedSize(width, kListHeight);

    auto* title = new widgets::TitlePanel(ravkListTitle(form, content.practice), TestDialogFrame::captionHeight(), this);
    title->setObjectName(QStringLiteral("TitlePanel"));
    title->setGeometry(0, 0, width, title->height());
    const int top = title->height();
    int headingTop = top + kHeadingTop;
    // The Passage caption pushes the headings, and with them the cells, down 18 pixels.
    if (numbers) {
      auto* caption = new QLabel(QStringLiteral("Passage"), this);
      caption->setObjectName(QStringLiteral("lblPassageCaption"));
      caption->setGeometry(geometry.columnLeft, headingTop, 120, 18);
      headingTop += 18;
    }
    for (int c = 0; c < headings.size(); ++c) {
      auto* heading = new QLabel(headings.at(c), this);
      heading->setObjectName(QStringLiteral("lblHeading%1").arg(c + 1));
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      // Numbers headings step 52 pixels from 9 rather than following the cell pitch.
      const int left = numbers ? 9 + c * 52 : geometry.columnLeft + c * geometry.columnPitch;
      heading->setGeometry(left, headingTop, numbers ? 25 : 86, 20);
    }
    const int cellsTop = headingTop + kCellsTop - kHeadingTop;
    for (int i = 0; i < content.cells.size(); ++i) {
      const RAVKListCell& cell = content.cells.at(i);
      const CellPlace place = places.at(i);
      const QRect rect(QPoint(geometry.columnLeft + place.column * geometry.columnPitch, cellsTop + place.row * kRowPitch),
                       geometry.cell);
      // The shown number is offset by listNumberShown outside practice, while the label keeps the
      // question itself, which a double click reports.
      const int shown = content.practice ? cell.question : cell.question + form.listNumberShown;
      const bool answered = cell.stored >= u'1' && cell.stored <= u'4';
      auto* label = new AnswerListCellLabel(cell.question, rect, ravkListCellText(shown, cell.stored), answered,
                                            content.highlight, this);
      label->onDoubleClick = [this](int question) {
        m_chosen = question;
        accept();
      };
    }
    auto* back = new widgets::ShapeButton(QStringLiteral("RETURN TO TEST"), widgets::ShapeButton::Shape::RoundRect, this);
    back->setObjectName(QStringLiteral("btnReturn"));
    back->setFocusPolicy(Qt::NoFocus);
    // Centred across the list, 48 pixels above its bottom.
    back->setGeometry((width - 140) / 2, kListHeight - 48, 140, 36);
    connect(back, &widgets::ShapeButton::clicked, this, [this] {
      m_chosen = 0;
      reject();
    });
  }

  int chosen() const { return m_chosen; }

 private:
  int m_chosen = 0;
};

}  // namespace

QString ravkListTitle(const PassageForm& form, bool practice) {
  // An empty listName falls back to Vocabulary; the name is read as Latin-1.
  const QString name = QString::fromLatin1(*form.listName != '\0' ? form.listName : "Vocabulary");
  return name + (practice ? QStringLiteral(" Answer List for Tutorial") : QStringLiteral(" Answer List"));
}

QString ravkListCellText(int shownNumber, QChar stored) {
  QString text = QString::number(shownNumber) + u'.';
  // 1 to 4 map to A to D: 2 gives 'A' + 1, so 7 with 2 reads "7.  B"; any other character shows
  // the number alone.
  if (stored >= u'1' && stored <= u'4') text += QStringLiteral("  ") + QChar(u'A' + (stored.unicode() - u'1'));
  return text;
}

int ShowRAVKList(const RAVKListContent& content, core::SessionContext& session, QWidget* parent) {
  TRAVKListForm list(content, session, parent);
  list.exec();
  return list.chosen();
}

}  // namespace delivery
