#pragma once
// About window; its option "Incluir/Atualizar &Funções" registers every menu entry
// (groups included, so a whole branch can be granted) in VEXQZMENUSEL.
#include <QDialog>
#include <QString>

namespace vexqz {

class Database;

// The program's version (the build's project version), "0.1".
QString versaoPrograma();

// Upserts one VEXQZMENUSEL row per menu entry; returns the number of entries written.
int registraFuncoesDoMenu(Database& db);

class frmSobre : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* parent = nullptr);
};

}  // namespace vexqz
