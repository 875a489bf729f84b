#pragma once
// The units (establishments) of the signed-in company (UNIDADE): name, address, CNPJ of
// the company's group, registrations, people responsible, phones, and the data of its
// electronic service notes (special regime, EDI layout, Simples Nacional, cultural incentive).
#include "admin/AddressWindow.h"

namespace vexqz {

class frmTabUni : public AddressWindow {
    Q_OBJECT
public:
    explicit frmTabUni(QWidget* parent = nullptr);

    bool validacaoPreGravacao() override;
    QString regimeSimples() const { return m_regSimples; }

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    void preparaGravacao() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    QList<Guard> guardas() override;
    void limpaCampos() override;
    bool consultaF2(const QString& upperName) override;

private:
    QString validaCep(QString& v);
    QString validaEstado(QString& v);
    QString validaCnpj(QString& v);
    QString validaRegime(QString& v);
    QString validaLayout(QString& v);
    QString validaRegSimples(QString& v);

    bool m_cepPreGravacao = false;
    QString m_regSimples;
};

}  // namespace vexqz
