#pragma once
// Units of measure (record 0190): the register frmTabQZSUnM, a code table of a 6-character
// unit and its description shared by every company, and its import frmTabQZSUnMI from the
// host's units (GRLAUNIM).
#include "frame/CodeTableWindow.h"
#include "frame/ImportWindow.h"

namespace vexqz {

class frmTabQZSUnM : public CodeTableWindow {
    Q_OBJECT
public:
    explicit frmTabQZSUnM(QWidget* parent = nullptr);
    static Config especificacao();
    bool validacaoPreGravacao() override;
    // "I&mportação": the import window, with this window disabled until it closes.
    QWidget* importa();
};

class frmTabQZSUnMI : public ImportWindow {
    Q_OBJECT
public:
    explicit frmTabQZSUnMI(QWidget* parent = nullptr);
    void importar();
    void limpar();
};

}  // namespace vexqz
