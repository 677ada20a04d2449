#pragma once
// ShowMessageScreen: the session driver and the test loop ask for a page by
// number and "before" or "after"; the college's message table in SetDir
// decides whether that page is switched on and holds its rich text. The same
// screen shows the station's own fixed texts.

#include <QByteArray>
#include <QString>
#include <optional>

#include "core/SessionContext.h"
#include "core/screens/MessageForm.h"

class QWidget;

namespace core {

// The page of the message table SetDir + "ZOLTMsg.Adt": the first record with
// the number, in table order, when its BeforeUse (before) or AfterUse (after)
// is on; its BeforeMsg or AfterMsg. Nothing when the table file or the record
// is missing, or the page is switched off. A table that is there but cannot
// be opened gets the retry question; giving up throws ProgramTerminated.
std::optional<QByteArray> FindMessagePage(const QString& setDir, int number, bool after);

// Shows the page modally (kind 0 only when the table has it switched on) and
// answers whether a screen was shown. page.richText is filled from the table.
// Throws ProgramTerminated as FindMessagePage.
bool ShowMessageScreen(MessagePage page, SessionContext& context, QWidget* parent = nullptr);

}  // namespace core
