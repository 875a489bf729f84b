#pragma once
// Detail adjustments of a CPRB contribution row (record P110): a part of field 04, 06, 07,
// 08 or 10 of the row assigned to a detail code. The details of one field never add up to
// more than the row's amount in that field. Opened by frmMovQZSCPDet for its stored row.
#include "frame/RegisterWindow.h"
#include "sped/registers/cprb/CabecalhoContribuicao.h"

namespace vexqz {

class frmMovQZSCPDetD : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZSCPDetD(const cprb::ContribuicaoAberta& contribuicao, QWidget* parent = nullptr);

    // The first three cells of the parent's grid row: field number, detail code, description.
    void preencheDaGrade(const QStringList& celulas);
    void focaCampo();
    void excluir() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void limpaCampos() override;

private:
    QString validaValor(QString& v);
    cprb::ContribuicaoAberta m_contribuicao;
    QLabel* m_descDetalhe = nullptr;
};

}  // namespace vexqz
