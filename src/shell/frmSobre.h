#pragma once
// About window; its option "Incluir/Atualizar &Funções" registers every menu entry
// (groups included, so a whole branch can be granted) in VEXQZMENUSEL.
#include <QDialog>

namespace vexqz {

class Database;

// Upserts one VEXQZMENUSEL row per menu entry; returns the number of entries written.
int registraFuncoesDoMenu(Database& db);

class frmSobre : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* parent = nullptr);
};

}  // namespace vexqz
