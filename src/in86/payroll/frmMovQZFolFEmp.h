#pragma once
// The employees of the login company (QZFolEmpre): unit and registration find the row; the
// update date, name, CPF (check digits, unique in the unit), birth, admission and dismissal
// in order, function and dependants; F2 on the registration lists the unit's employees. The
// grid lists every employee of the company; an employee named by a payroll line cannot be
// deleted. "&Gera Arquivo" opens the 151-character file, "I&mportação" the text import.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmMovQZFolFEmp : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZFolFEmp(QWidget* parent = nullptr);
    void limpar() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void chaveValidada(bool existe) override;
    QList<Guard> guardas() override;
    void limpaCampos() override;
    void vaiParaChave() override;
    bool consultaF2(const QString& upperName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString validaCpf(QString& cpf);
    QString validaData(const QString& campo, QString& valor);
};

}  // namespace vexqz
