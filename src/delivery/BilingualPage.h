#pragma once
// One page of the bilingual screen on the shared page layout
// (PassagePageView): the page's panels nested as their rows say, copies of
// toolbar buttons ("B" rows; the Yes, Sí and No copies move on), the language
// choices ("D" rows) and the rich-text rows placed in their panels, with the
// answer marks of the bilingual geometry.
//
// Controls (objectName): every panel, copy, choice and text is named after
// its row's Name.

#include <QObject>
#include <QHash>
#include <functional>
#include <vector>

#include "delivery/AnswerHighlight.h"
#include "delivery/BilingualContent.h"
#include "delivery/BilingualForms.h"

class QWidget;

namespace delivery {

class PassagePageView;

struct BilingualPageLook {
  AnswerHighlight highlight;
  bool shapedButtons = true;  // the copies of toolbar buttons show only with shaped buttons
  bool removeTimeButton = false;
  BilingualLanguage language = BilingualLanguage::English;
  bool answersClickable = true;  // on test and practice pages
};

class BilingualPage : public QObject {
  Q_OBJECT

 public:
  explicit BilingualPage(PassagePageView* view, QObject* parent = nullptr);

  // Frees the previous page and lays out these rows.
  void build(const std::vector<const BilingualRow*>& rows, const BilingualPageLook& look);

  // The named element of the page (a panel, a copy, a choice, a text).
  QWidget* element(const QString& name) const;
  int panelCount() const { return static_cast<int>(m_panels.size()); }

  // The Yes (7), Sí (9) and No (8) copies.
  std::function<void(int which)> onButtonCopy;
  std::function<void(BilingualLanguage)> onLanguage;

 private:
  void addPanels(const std::vector<const BilingualRow*>& rows, QWidget* pageArea);
  void addButtonCopy(const BilingualRow& row, QWidget* area);
  void addLanguageChoice(const BilingualRow& row, QWidget* area);
  QWidget* containerOf(const BilingualRow& row, QWidget* pageArea) const;

  PassagePageView* m_view;
  BilingualPageLook m_look;
  QHash<QString, QWidget*> m_panels;
  QHash<QString, QWidget*> m_controls;
  QHash<const PassageRow*, const BilingualRow*> m_rowOf;
};

}  // namespace delivery
