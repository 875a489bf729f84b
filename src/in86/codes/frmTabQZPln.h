#pragma once
// The company's chart of accounts (QZPlanoContas): code, date, description, type (A
// analytic, S synthetic), totalizing account, classification, level and result flag. An
// account that balances, entries, titles, fixed assets or SPED documents name cannot be
// deleted; a delete takes the account's links to the referential chart with it.
// "I&mportação" leads to the host and text imports, "&Gera Arquivo" to the IN86 file.
#include "frame/CodeTableWindow.h"

namespace vexqz {

class frmTabQZPln : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZPln(QWidget* parent = nullptr);
    bool validacaoPreGravacao() override;

protected:
    void chaveValidada(bool existe) override;
    void executaExclusao() override;
    void limpaCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The type check of the window answers through it (its message box has no icon).
    static Config especificacao(frmTabQZPln* janela);
};

}  // namespace vexqz
