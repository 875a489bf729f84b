#pragma once
// The IN86 fixed assets of the login company per calendar year (QZAtvBens): the year and
// the asset number find the row; nature, identification, the accounts of the asset and of
// its depreciation, the acquisition, the filing number, the depreciation and the write-off.
// The dates are checked against 31 December of the year typed (a date asks for the year
// first). "&Gera Arquivo" opens the 271-character file, "I&mportação" the host and text
// imports.
#include "frame/RegisterWindow.h"

namespace vexqz {

class frmMovQZPATBens : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZPATBens(QWidget* parent = nullptr);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void limpaCampos() override;
    void vaiParaChave() override;

private:
    QString descricao(const QString& label, const QString& sql, const QString& codigo);
    QString ano() const;
};

}  // namespace vexqz
