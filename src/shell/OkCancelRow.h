#pragma once
// The "&OK" / "&Cancelar" row of the sign-in dialogs: OK accepts the dialog once its check
// answers true, Cancelar rejects it.
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace vexqz {

// enterConfirms: Enter anywhere presses OK; otherwise Enter is left to the fields (each moves
// to the next and the last one confirms), so neither button takes it.
QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, const std::function<bool()>& confirm,
                         bool enterConfirms);

}  // namespace vexqz
