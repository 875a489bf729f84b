#pragma once
// The user's screen settings (PARAMQZAMB): cascade new windows, fit windows to the screen.
#include <QDialog>

class QCheckBox;

namespace vexqz {

class Database;

// Writes the settings of a user (insert or update).
void gravaParamAmbiente(Database& db, const QString& usuario, bool cascata, bool ajusta);

class frmParamAmbiente : public QDialog {
    Q_OBJECT
public:
    explicit frmParamAmbiente(QWidget* parent = nullptr);

private:
    QCheckBox* m_cascata;
    QCheckBox* m_ajusta;
};

}  // namespace vexqz
