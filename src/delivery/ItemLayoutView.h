#pragma once
// The white item area of the item screen (and of the tutorial's practice
// items): the item number box, the question and figure, the response
// pictures with their arrows, and the chosen response marked as the answer
// highlight asks (a highlighted copy behind a frame, or the picture inverted).
//
// Controls (objectName): lblItemNo, ImgQuestion, ImgFigure, ImgResponse1-5,
// ImgArrow1-5 (method 2; otherwise ImgArrow1 is the one moving arrow),
// SelectionFrame.

#include <QImage>
#include <QWidget>
#include <array>

#include "delivery/AnswerHighlight.h"
#include "delivery/ItemLayoutContent.h"

class QLabel;

namespace delivery {

class ItemPictureLabel;
class SelectionFrame;

class ItemLayoutView : public QWidget {
  Q_OBJECT

 public:
  explicit ItemLayoutView(QWidget* parent = nullptr);
  ~ItemLayoutView() override;

  // REQUIRES: before showItem. choiceCount: 4 or 5 responses per item.
  void setAppearance(const AnswerHighlight& highlight, int choiceCount);
  // Whether a mouse click on a response (or its arrow, method 2) chooses it.
  void setMouseChoosing(bool enabled) { m_mouseChoosing = enabled; }

  // Draws the item with no response chosen, the arrow at response 1.
  void showItem(const ItemContent& item);
  // Re-applies a stored answer character: "1".."5" chooses that response.
  void applyStoredAnswer(QChar stored);

  // 0 when none.
  int chosenResponse() const { return m_chosen; }
  // Selects the response, or deselects it when it was the chosen one (a click).
  void toggleResponse(int response);
  // The keyboard: the response under the arrow, the arrow to the next or
  // previous response (wrapping within the choice count), and Enter.
  int arrowResponse() const { return m_arrowAt; }
  void moveArrow(int step);
  void toggleAtArrow();

  bool isResponseSelected(int response) const;
  // What a response shows now (its picture, highlighted or inverted).
  QImage responseImage(int response) const;

 signals:
  // The chosen response changed (0: none), by the mouse or the keyboard.
  void chosenChanged(int response);

 private:
  void placeArrows();
  void putArrowAt(int response);
  void select(int response);
  void deselect(int response);
  void clicked(int response);

  AnswerHighlight m_highlight;
  int m_choiceCount = 5;
  bool m_mouseChoosing = true;
  int m_ptVShift = 0;

  QLabel* m_itemNo;
  ItemPictureLabel* m_question;
  ItemPictureLabel* m_figure;
  SelectionFrame* m_frame;
  std::array<ItemPictureLabel*, kItemResponseCount> m_responses{};
  std::array<ItemPictureLabel*, kItemResponseCount> m_arrows{};
  std::array<QImage, kItemResponseCount> m_plain{};
  std::array<QImage, kItemResponseCount> m_highlighted{};
  std::array<bool, kItemResponseCount> m_selected{};
  int m_chosen = 0;
  int m_arrowAt = 1;
};

}  // namespace delivery
