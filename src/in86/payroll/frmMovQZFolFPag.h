#pragma once
// The payroll lines of the login company (QZFolPagam): unit, payroll type, registration,
// competence date and earning or deduction code find the row; payment date, value, earning
// or deduction and income-tax withholding. The employee and the code are looked up only
// for their descriptions. "&Gera Arquivo" opens the 51-character file, "I&mportação" the
// text import.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmMovQZFolFPag : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZFolFPag(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    void vaiParaChave() override;
    bool consultaF2(const QString& upperName) override;

private:
    void descreve(const QString& label, const QString& texto);
};

}  // namespace vexqz
