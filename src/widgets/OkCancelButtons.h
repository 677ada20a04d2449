#pragma once
// The "&OK" / "&Cancel" row of the station's administrator dialogs, with the
// object names the robot and the tests find them by (btnOK, btnCancel).

class QDialog;
class QDialogButtonBox;

namespace widgets {

// OK is the default button; OK accepts and Cancel rejects `dialog`.
QDialogButtonBox* makeOkCancelButtons(QDialog* dialog);

}  // namespace widgets
