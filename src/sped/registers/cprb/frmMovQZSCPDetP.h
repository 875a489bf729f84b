#pragma once
// Processes referenced by a CPRB contribution row (record P199): the process number and its
// origin. Opened by frmMovQZSCPDet for its stored row.
#include "frame/RegisterWindow.h"
#include "sped/registers/cprb/CabecalhoContribuicao.h"

class QComboBox;

namespace vexqz {

class frmMovQZSCPDetP : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmMovQZSCPDetP(const cprb::ContribuicaoAberta& contribuicao, QWidget* parent = nullptr);

    // The cells of the parent's grid row: process number, origin text.
    void preencheDaGrade(const QStringList& celulas);
    void focaCampo() { campoChave()->setFocus(); }
    void excluir() override;

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    // "&Limpar" (and so "&Excluir") empties the number only: the origin list keeps its choice.
    void limpaCampos() override {}
};

}  // namespace vexqz
