// modal_result.h — the answers a dialog closes with and the button bits of the message box.
#pragma once

// What a dialog closes with (QDialog::exec's result).
namespace ModalResult {
enum : int { None = 0, OK = 1, Cancel = 2, Retry = 4, Yes = 6, No = 7, All = 12 };
}

// The buttons showDialog is asked for; any combination, shown in a fixed order.
namespace DialogButton {
enum : int { OK = 1, Cancel = 2, Yes = 4, No = 8, Retry = 16, All = 32 };
}
