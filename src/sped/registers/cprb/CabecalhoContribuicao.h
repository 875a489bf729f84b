#pragma once
// The contribution row a detail window works on (its detail adjustments and processes):
// the key as stored and as the contribution window shows it, and the read-only block at the
// top of those windows.
#include <QString>
#include <QVariantList>

#include "sped/registers/cprb/CprbGateway.h"

class QGridLayout;
class QWidget;

namespace vexqz::cprb {

struct ContribuicaoAberta {
    ChaveContribuicao chave;
    QString descUnidade, inicialDigitos, finalDigitos, descAtividade, aliquotaTexto, descConta;
};

// The seven key columns of the contribution row, for a detail window's fixed condition.
QStringList colunasContribuicao();

// txtUnidade, lblDescUnidade, txtInicial, txtFinal, txtCodAtividade, lblDescCodAtividade,
// txtAliquota, txtCódigoConta and txtDescriçãoConta, shown and never editable.
QGridLayout* cabecalhoContribuicao(QWidget* janela, const ContribuicaoAberta& c);

}  // namespace vexqz::cprb
