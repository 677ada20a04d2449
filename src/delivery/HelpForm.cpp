/*
 * Builds a test's help screen: a title, a column of section controls on the right, and one page
 * per section on the left, of which only the chosen page is shown. readHelpFormOptions gathers the
 * picture, keyboard, time-button and highlight settings from the session and the work folder. The
 * constructor makes the controls, wires each one to showSection or to accept, builds the pages and
 * opens on How to Answer. Each control is either a CaptionPanel (picture mode) or a ShapeButton,
 * so the wiring checks for both types.
 */
#include "delivery/HelpForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QScrollBar>

#include "core/ZoltTaSettings.h"
#include "core/screens/ExamineeConduct.h"
#include "core/screens/KeyGuard.h"
#include "delivery/HelpFormSample.h"
#include "delivery/TestDialogFrame.h"
#include "widgets/CaptionPanel.h"
#include "widgets/ControlPicture.h"
#include "widgets/ShapeButton.h"
#include "widgets/TitlePanel.h"
#include "widgets/ToolbarPictures.h"

namespace delivery {
namespace {

using widgets::ToolbarRole;

// kPageLeft and kPageWidth place every section page. kSectionLeft is the left edge of the buttons
// caption; the section controls start 8 or 10 pixels further right.
constexpr int kPageLeft = 9;
constexpr int kPageWidth = 455;  // the section buttons stand to the right
constexpr int kSectionLeft = 478;
constexpr int kToolRowStep = 48;  // the Help and Quit rows move up one step without the Time row

// Every text on this screen goes through this helper, so all labels wrap. The point size and
// boldness are set on a copy of the label's own font.
QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent, int pointSize = 10, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSize(pointSize);
  font.setBold(bold);
  label->setFont(font);
  return label;
}

}  // namespace

HelpFormOptions readHelpFormOptions(const HelpRequest& request, const core::SessionState& state) {
  HelpFormOptions options;
  options.pictureButtons = state.NoCptButtons;
  options.keyboardOnly = state.KeyboardOnly;
  options.removeTimeButton = core::ZoltTaSettings::in(state.WorkDir).get(core::ZoltTaSettings::RemoveTimeButton);
  options.highlight = readHelpAppearance(request.mode, state.WorkDir, options.pictureButtons, false);
  return options;
}

THelpForm::THelpForm(const HelpRequest& request, const HelpFormOptions& options, core::SessionContext& session,
                     QWidget* parent)
    : ExamineeScreen(core::examineeConduct(session.state, core::makeKeyGuard(session)), parent),
      m_options(options),
      m_language(request.spanish ? HelpLanguage::Spanish : HelpLanguage::English) {
  setObjectName(QStringLiteral("HelpForm"));
  TitlePanel = new widgets::TitlePanel(request.title.isEmpty() ? QStringLiteral("Help") : request.title,
                                       TestDialogFrame::captionHeight(), this);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  TitlePanel->setGeometry(0, 0, width(), TitlePanel->height());

  const bool pictures = options.pictureButtons;
  const int top = TitlePanel->height() + 10;
  lblButtonsCaption = wrappedLabel(QStringLiteral("lblButtonsCaption"), sectionButtonsCaption(m_language, pictures), this, 9, true);
  lblButtonsCaption->setGeometry(kSectionLeft, top, 150, 48);
  const bool spanish = m_language == HelpLanguage::Spanish;
  // Scrolling help is offered only when the mode allows it and the language is English. The same
  // flag decides whether the scroll page is built, so a section control never exists without its
  // page.
  const bool scrolling = modeOffersScrolling(request.mode) && !spanish;
  // Controls are 64 pixels apart in picture mode and 78 otherwise. For example, in text mode with
  // scrolling: Tools at top+60, Answer at top+138, Scroll at top+216 and Return at top+294.
  const int step = pictures ? 64 : 78;
  int buttonTop = top + 60;
  m_sectionControls[HelpSection::TestingTools] = makeSectionControl(
      QStringLiteral("Tools"), sectionButtonText(HelpSection::TestingTools, m_language, pictures), buttonTop, pictures);
  buttonTop += step;
  m_sectionControls[HelpSection::HowToAnswer] = makeSectionControl(
      QStringLiteral("Answer"), sectionButtonText(HelpSection::HowToAnswer, m_language, pictures), buttonTop, pictures);
  buttonTop += step;
  if (scrolling) {
    m_sectionControls[HelpSection::HowToScroll] = makeSectionControl(
        QStringLiteral("Scroll"), sectionButtonText(HelpSection::HowToScroll, m_language, pictures), buttonTop, pictures);
    buttonTop += step;
  }
  // Return is kept out of the section map, so showSection never disables it.
  m_return = makeSectionControl(QStringLiteral("Return"), returnButtonText(m_language, pictures), buttonTop, pictures);

  for (const auto& [section, control] : m_sectionControls) {
    const HelpSection chosen = section;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      connect(button, &QAbstractButton::clicked, this, [this, chosen] { showSection(chosen); });
    else if (auto* panel = qobject_cast<widgets::CaptionPanel*>(control))
      connect(panel, &widgets::CaptionPanel::pressed, this, [this, chosen] { showSection(chosen); });
  }
  if (auto* button = qobject_cast<QAbstractButton*>(m_return)) connect(button, &QAbstractButton::clicked, this, &QDialog::accept);
  if (auto* panel = qobject_cast<widgets::CaptionPanel*>(m_return))
    connect(panel, &widgets::CaptionPanel::pressed, this, &QDialog::accept);

  buildToolsPage(request);
  buildAnswerPage(request);
  if (scrolling) buildScrollPage();
  // Pages are sized only after all of them are built. Each page runs from the caption's top to 10
  // pixels above the form's bottom.
  for (const auto& [section, page] : m_pages) page->setGeometry(kPageLeft, top, kPageWidth, height() - top - 10);
  showSection(HelpSection::HowToAnswer);
}

QWidget* THelpForm::makeSectionControl(const QString& name, const QString& text, int top, bool picture) {
  const bool spanish = m_language == HelpLanguage::Spanish;
  QString shown = text;
  // Tabs in the caption text become line breaks, so a caption can span several lines inside its
  // control.
  shown.replace(QLatin1Char('\t'), QLatin1Char('\n'));
  // Spanish controls are narrower (93 rather than 130 pixels) and start 8 rather than 10 pixels
  // right of kSectionLeft.
  const int left = spanish ? kSectionLeft + 8 : kSectionLeft + 10;
  const int width = spanish ? 93 : 130;
  if (picture) {
    auto* panel = new widgets::CaptionPanel(shown, widgets::CaptionPanel::Look::Raised, this);
    panel->setObjectName(QStringLiteral("Panel") + name);
    panel->setGeometry(left, top, width, 54);
    panel->setClickable(true);
    return panel;
  }
  auto* button = new widgets::ShapeButton(shown, widgets::ShapeButton::Shape::RoundRect, this);
  button->setObjectName(QStringLiteral("btn") + name);
  button->setGeometry(left, top, width, 66);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void THelpForm::buildToolsPage(const HelpRequest& request) {
  auto* page = new QFrame(this);
  page->setObjectName(QStringLiteral("pnlTools"));
  m_pages[HelpSection::TestingTools] = page;
  auto* heading = wrappedLabel(QStringLiteral("lblToolsHeading"), testingToolsHeading(m_language), page, 13, true);
  heading->setGeometry(0, 0, kPageWidth, 28);

  ToolExplanations texts = toolExplanations(m_language);
  // The request's own Next and Back explanations replace the standard ones only when they are
  // non-empty.
  if (!request.nextExplanation.isEmpty()) texts.next = request.nextExplanation;
  if (!request.backExplanation.isEmpty()) texts.back = request.backExplanation;
  std::vector<std::pair<ToolbarRole, QString>> rows{
      {ToolbarRole::Next, texts.next}, {ToolbarRole::Back, texts.back}, {ToolbarRole::List, texts.list}};
  // The rows run Next, Back, List, then Time only when the time button is kept, then Help and
  // Quit.
  if (!m_options.removeTimeButton) rows.emplace_back(ToolbarRole::Time, texts.time);
  rows.emplace_back(ToolbarRole::Help, texts.help);
  rows.emplace_back(ToolbarRole::Quit, texts.quit);

  // Each row takes kToolRowStep + 8 = 56 pixels below the 36-pixel heading area. For example, the
  // fourth row starts at y = 36 + 3 × 56 = 204.
  int y = 36;
  for (const auto& [role, explanation] : rows) {
    auto* picture = new QLabel(page);
    picture->setObjectName(QStringLiteral("ImgTool") + widgets::toolbarRoleName(role));
    // In picture mode the toolbar picture itself is shown. Otherwise a ShapeButton is built on the
    // stack only to be rendered into a pixmap, and it is destroyed at the end of the branch.
    if (m_options.pictureButtons) {
      picture->setPixmap(widgets::toolbarPicture(role));
    } else {
      // The default caption is "&" plus the role name. A non-empty Next or Back caption from the
      // request replaces it.
      QString caption = QStringLiteral("&") + widgets::toolbarRoleName(role);
      if (role == ToolbarRole::Next && !request.nextCaption.isEmpty()) caption = request.nextCaption;
      if (role == ToolbarRole::Back && !request.backCaption.isEmpty()) caption = request.backCaption;
      // Next and Back are drawn as 84×40 arrows with no picture. The other roles are drawn as
      // 46×44 rounded rectangles carrying the tool picture scaled to fit 24×20.
      const bool arrow = role == ToolbarRole::Next || role == ToolbarRole::Back;
      widgets::ShapeButton sample(caption,
                                  !arrow ? widgets::ShapeButton::Shape::RoundRect
                                  : role == ToolbarRole::Next ? widgets::ShapeButton::Shape::RightArrow
                                                              : widgets::ShapeButton::Shape::LeftArrow);
      if (!arrow) sample.setPicture(widgets::toolbarPicture(role).scaled(24, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
      sample.resize(arrow ? QSize(84, 40) : QSize(46, 44));
      // The sample is rendered into 90 by 44 pixels, the same box the picture label is given
      // below.
      picture->setPixmap(widgets::controlPicture(&sample, QSize(90, kToolRowStep - 4)));
    }
    picture->setAlignment(Qt::AlignCenter);
    picture->setGeometry(0, y, 90, kToolRowStep - 4);
    auto* text = wrappedLabel(QStringLiteral("lblTool") + widgets::toolbarRoleName(role), explanation, page, 8);
    text->setGeometry(96, y, kPageWidth - 96, kToolRowStep + 8);
    text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    y += kToolRowStep + 8;
  }
}

void THelpForm::buildAnswerPage(const HelpRequest& request) {
  auto* page = new QFrame(this);
  page->setObjectName(QStringLiteral("pnlAnswer"));
  m_pages[HelpSection::HowToAnswer] = page;
  // A mode with no answer sample of its own falls back to the choose-one-item sample.
  const AnswerSample sample = answerSampleForMode(request.mode).value_or(AnswerSample::ChooseOneItem);
  const AnswerPageText text = answerPageText(sample, m_language);
  auto* heading = wrappedLabel(QStringLiteral("lblAnswerHeading"), text.heading, page, 13, true);
  heading->setGeometry(0, 0, kPageWidth, 28);
  auto* lines = wrappedLabel(QStringLiteral("lblAnswerText"), text.lines.join(QStringLiteral("\n\n")), page);
  lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The Spanish lines stand lower, from 165, under the sample.
  const bool spanish = m_language == HelpLanguage::Spanish;
  lines->setGeometry(0, spanish ? 165 : 36, kPageWidth, spanish ? 180 : 130);
  // English puts the lines at 36 and the sample at 170. Spanish puts the sample at 32, above lines
  // that start at 165.
  const int sampleTop = spanish ? 32 : 170;

  QWidget* sampleWidget = nullptr;
  switch (sample) {
    case AnswerSample::ChooseOneItem:
    case AnswerSample::ChooseOnePassage:
    case AnswerSample::SelectAll:
    case AnswerSample::SelectTopic:
      // The four choice kinds share one sample widget, and only SelectAll sets its flag. Only this
      // case assigns m_sample.
      m_sample = new HelpChoiceSample(text.sampleQuestion, text.sampleChoices, m_options.highlight,
                                      sample == AnswerSample::SelectAll, page);
      sampleWidget = m_sample;
      break;
    case AnswerSample::EnterCode: {
      auto* box = new QLineEdit(page);
      box->setObjectName(QStringLiteral("edSampleCode"));
      box->setMaxLength(4);
      box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), box));
      box->setFixedWidth(80);
      sampleWidget = box;
      break;
    }
    case AnswerSample::EnterAnswer: {
      auto* box = new QLineEdit(page);
      box->setObjectName(QStringLiteral("edSampleAnswer"));
      box->setFixedWidth(300);
      sampleWidget = box;
      break;
    }
    case AnswerSample::SelectCode: {
      auto* combo = new QComboBox(page);
      combo->setObjectName(QStringLiteral("cbSampleCode"));
      combo->addItems(text.sampleChoices);
      combo->setFixedWidth(260);
      sampleWidget = combo;
      break;
    }
  }
  sampleWidget->move(0, sampleTop);
  // When no choice sample was made, the sample question goes into a label 24 pixels above the
  // sample widget. A choice sample is given the question itself.
  if (!m_sample) {
    auto* prompt = wrappedLabel(QStringLiteral("lblSampleQuestion"), text.sampleQuestion, page);
    prompt->setGeometry(0, sampleTop - 24, kPageWidth, 22);
  }
}

void THelpForm::buildScrollPage() {
  auto* page = new QFrame(this);
  page->setObjectName(QStringLiteral("pnlScroll"));
  m_pages[HelpSection::HowToScroll] = page;
  // The first line becomes the heading and the rest the body, joined with blank lines. value(0)
  // gives an empty heading if the list is empty.
  const QStringList lines = scrollingPageLines();
  auto* heading = wrappedLabel(QStringLiteral("lblScrollHeading"), lines.value(0), page, 13, true);
  heading->setGeometry(0, 0, kPageWidth, 28);
  auto* text = wrappedLabel(QStringLiteral("lblScrollText"), lines.mid(1).join(QStringLiteral("\n\n")), page);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text->setGeometry(0, 36, kPageWidth, 120);
  auto* bar = new QScrollBar(Qt::Vertical, page);
  bar->setObjectName(QStringLiteral("sbScrollSample"));
  bar->setRange(0, 20);
  bar->setGeometry(200, 170, 18, 180);
}

void THelpForm::showSection(HelpSection section) {
  // A section whose page was never built, such as scrolling in Spanish, is ignored and the current
  // view stays.
  if (!m_pages.count(section)) return;
  m_section = section;
  for (const auto& [key, page] : m_pages) page->setVisible(key == section);
  // The shown section's own control is disabled and every other section control is enabled, so
  // only a different section can be chosen.
  for (const auto& [key, control] : m_sectionControls) control->setEnabled(key != section);
}

}  // namespace delivery
