/*
 * Checks that the message-box helpers go through whichever interaction is current, and that a
 * ScriptedInteraction takes over for its own scope. Queued answers are used in order, and every
 * box is recorded with its request. A box with no usable queued answer takes its button set's
 * default and counts as unplanned. The file also checks the default and offered answers of each
 * button set, and that asking with no interaction set up throws instead of answering.
 */
#include "core/MessageBoxes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ScriptedInteraction.h"

namespace core {
namespace {

using qex::testing::ScriptedInteraction;

// The two queued answers go to the two confirmations in order. The warning and the error come
// after the queue is empty, so neither uses a queued answer.
TEST(ScriptedInteraction, AnswersFromTheQueueInOrderAndRecordsEveryBox) {
  ScriptedInteraction boxes;
  boxes.answerNext(MessageAnswer::No);
  boxes.answerNext(MessageAnswer::Cancel);

  EXPECT_EQ(MessageBoxes::confirm("Terminate session?"), MessageAnswer::No);
  // Cancel is one of YesNoCancel's answers, so the second queued answer is taken as it stands.
  EXPECT_EQ(MessageBoxes::confirm("Proceed?", MessageButtons::YesNoCancel), MessageAnswer::Cancel);
  MessageBoxes::warning("Alt is disabled");
  MessageBoxes::error("Cancelled.  The program will be terminated.", "Custom");

  ASSERT_EQ(boxes.shown().size(), 4);
  EXPECT_EQ(boxes.shownTexts(), (QStringList{"Terminate session?", "Proceed?", "Alt is disabled",
                                             "Cancelled.  The program will be terminated."}));
  EXPECT_EQ(boxes.shown()[0].request.kind, MessageKind::Confirmation);
  // confirm with no button set falls back to YesNo.
  EXPECT_EQ(boxes.shown()[0].request.buttons, MessageButtons::YesNo);
  EXPECT_EQ(boxes.shown()[1].request.buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(boxes.shown()[2].request.kind, MessageKind::Warning);
  EXPECT_EQ(boxes.shown()[2].request.buttons, MessageButtons::Ok);
  // A warning given no title gets this fixed default title, while the error's explicit second
  // argument replaces it.
  EXPECT_EQ(boxes.shown()[2].request.title, "QEX: ZOLT Test Administrator");
  EXPECT_EQ(boxes.shown()[3].request.kind, MessageKind::Error);
  EXPECT_EQ(boxes.shown()[3].request.title, "Custom");
  // The warning and the error had no answer queued: they took OK, unplanned.
  EXPECT_EQ(boxes.unplannedCount(), 2);
  EXPECT_EQ(boxes.pendingAnswers(), 0);
}

// Yes is not among OkCancel's answers, so the box takes OkCancel's default, Ok, and counts as
// unplanned.
TEST(ScriptedInteraction, AnAnswerTheBoxDoesNotOfferIsRefused) {
  ScriptedInteraction boxes;
  boxes.answerNext(MessageAnswer::Yes);
  EXPECT_EQ(MessageBoxes::show(MessageKind::Error, "Unable to open Table: ", MessageButtons::OkCancel),
            MessageAnswer::Ok);
  EXPECT_EQ(boxes.unplannedCount(), 1);
}

// The inner object is current only inside its block; once it is destroyed the outer one answers
// again.
TEST(ScriptedInteraction, ScopesNestAndRestoreThePreviousInteraction) {
  ScriptedInteraction outer;
  {
    ScriptedInteraction inner;
    inner.answerNext(MessageAnswer::No);
    EXPECT_EQ(MessageBoxes::confirm("inner"), MessageAnswer::No);
  }
  outer.answerNext(MessageAnswer::No);
  EXPECT_EQ(MessageBoxes::confirm("outer"), MessageAnswer::No);
  // The inner box went only to the inner record, so the outer record holds just its own text.
  EXPECT_EQ(outer.shownTexts(), QStringList{"outer"});
}

// Each set's default is its first offered answer: Ok for the Ok sets and Yes for the Yes sets.
TEST(MessageButtonSets, DefaultsAndOfferedAnswers) {
  using A = MessageAnswer;
  using B = MessageButtons;
  EXPECT_EQ(defaultAnswer(B::Ok), A::Ok);
  EXPECT_EQ(defaultAnswer(B::OkCancel), A::Ok);
  EXPECT_EQ(defaultAnswer(B::YesNo), A::Yes);
  EXPECT_EQ(defaultAnswer(B::YesNoCancel), A::Yes);
  const struct {
    B buttons;
    std::vector<A> offered;
  } sets[] = {{B::Ok, {A::Ok}},
              {B::OkCancel, {A::Ok, A::Cancel}},
              {B::YesNo, {A::Yes, A::No}},
              {B::YesNoCancel, {A::Yes, A::No, A::Cancel}}};
  for (const auto& set : sets) {
    // Every button set is checked against all four answers, sixteen pairs in all; the streamed
    // numbers name the pair that failed.
    for (const A answer : {A::Ok, A::Cancel, A::Yes, A::No}) {
      const bool expected = std::find(set.offered.begin(), set.offered.end(), answer) != set.offered.end();
      EXPECT_EQ(offers(set.buttons, answer), expected) << int(set.buttons) << " " << int(answer);
    }
  }
}

// No ScriptedInteraction is alive here, so each of these calls throws std::logic_error rather than
// giving a made-up answer.
TEST(Interaction, WithNoneSetUpAQuestionIsAnErrorNotAnAnswer) {
  EXPECT_THROW(MessageBoxes::confirm("Terminate session?"), std::logic_error);
  SessionState state;
  // An empty session is enough here, because the call throws before using it.
  SessionContext session{state, {}};
  EXPECT_THROW(Interaction::current().holdForAdministrator(session), std::logic_error);
  EXPECT_THROW(Interaction::current().whileProcessing([] {}), std::logic_error);
}

// Queued entries answer text requests in order, and an empty queue gives nullopt, as a cancel
// would. Both requests are recorded, the cancelled one too.
TEST(ScriptedInteraction, TextEntriesComeFromTheirQueueAndCancelWhenItIsEmpty) {
  ScriptedInteraction person;
  person.enterNext(QStringLiteral("D:\\ZOLTCPT"));
  const TextRequest request{QStringLiteral("StationFolderDialog"), QStringLiteral("ZOLT-CPT Directory"),
                            QStringLiteral("Enter path:"), QStringLiteral("C:\\ZOLTCPT")};
  EXPECT_EQ(Interaction::current().enterText(request), QStringLiteral("D:\\ZOLTCPT"));
  EXPECT_EQ(Interaction::current().enterText(request), std::nullopt);
  ASSERT_EQ(person.textRequests().size(), 2);
  EXPECT_EQ(person.textRequests()[0].label, "Enter path:");
}

}  // namespace
}  // namespace core
