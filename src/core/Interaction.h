#pragma once
// The one way the station's rules reach the person at the station: a message
// box, a line of text to enter, the wait cursor, the administrator-only hold
// screen, the duplicate and retest interrupt, and the progress window over
// long work. The screens implement it for a real station; tests script it.
// The rules themselves never create a window.

#include <QString>
#include <functional>
#include <optional>

#include "core/DuplicateInterrupt.h"
#include "core/MessageBoxes.h"
#include "core/SessionContext.h"

namespace core {

struct TextRequest {
  QString name;     // what the screens and the robot know the entry by
  QString title;
  QString label;
  QString initial;  // the text offered
};

class Interaction {
 public:
  virtual ~Interaction() = default;

  // Puts the box to the person and answers the button chosen.
  virtual MessageAnswer message(const MessageRequest& request) = 0;
  // A line of text the person types ("Enter path:"); nothing on Cancel.
  virtual std::optional<QString> enterText(const TextRequest& request) = 0;
  // The wait cursor, on while the station retries a table without asking.
  virtual void setBusy(bool busy) = 0;
  // "Please contact the test administrator." Returns once the administrator
  // has released the station with the combination.
  virtual void holdForAdministrator(SessionContext& session) = 0;
  // Locks the station on the interrupt until the administrator opens it and
  // decides; the decision is carried out on the session before this returns.
  virtual void interrupt(const DuplicateInterrupt& request, SessionContext& session) = 0;
  // Runs the work while "Processing Information.  Please wait..." covers the
  // examinee screen. The work's exceptions reach the caller.
  virtual void whileProcessing(const std::function<void()>& work) = 0;

  // The interaction in force: the one a ScopedInteraction made current, or
  // one that refuses every question (a logic error: nobody was set up to answer).
  static Interaction& current();

 private:
  friend class ScopedInteraction;
  static Interaction*& currentSlot();
};

// Makes an interaction current for its lifetime, then puts the previous one back.
// REQUIRES: the interaction outlives this object.
class ScopedInteraction {
 public:
  explicit ScopedInteraction(Interaction& interaction);
  ~ScopedInteraction();
  ScopedInteraction(const ScopedInteraction&) = delete;
  ScopedInteraction& operator=(const ScopedInteraction&) = delete;

 private:
  Interaction* m_previous;
};

}  // namespace core
