#include "sped/registers/documents/JanelaExclusaoDocumentos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"

namespace vexqz::docs {

JanelaExclusaoDocumentos::JanelaExclusaoDocumentos(const Modulo& modulo, const QString& nome, const QString& titulo,
                                                   const QString& dicaExcluir, QWidget* parent)
    : JanelaExclusaoLote({.nome = nome,
                          .titulo = titulo,
                          .dicaExcluir = dicaExcluir,
                          .opcaoData = modulo.tipoNota ? QStringLiteral("Entrada/Saída") : QStringLiteral("Entrada"),
                          .dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de entrada"),
                          .rotuloOpcaoData = QStringLiteral("Data de Entrada"),
                          .emissaoMarcada = modulo.tipoNota,
                          // One date or the other: the two options exclude each other.
                          .datasExclusivas = !modulo.tipoNota,
                          .datasEmMoldura = true,
                          .tipoNota = modulo.tipoNota,
                          .ambasFixamTipo = false,
                          .tipoDataAntesDoTipoNota = true,
                          .colunasModelo = 2,
                          .tamanho = {680, 330}},
                         parent),
      m_modulo(modulo) {}

bool JanelaExclusaoDocumentos::verificaFaixas() {
    const FiltroExclusao n = normalizado(filtro());
    txtCodigoInicial->setText(n.numeroInicial);
    txtCodigoFinal->setText(n.numeroFinal);
    txtCodigoSecInicial->setText(n.modeloInicial);
    txtCodigoSecFinal->setText(n.modeloFinal);
    txtCodigoTerInicial->setText(n.participanteInicial);
    txtCodigoTerFinal->setText(n.participanteFinal);
    const RecusaFaixa r = docs::verificaFaixas(n);
    return recusaFaixa(r.mensagem, r.campo);
}

JanelaExclusaoDocumentos* JanelaExclusaoDocumentos::dosDocumentos(const Modulo& modulo, const QString& nome,
                                                                 const QString& documentos) {
    return new JanelaExclusaoDocumentos(
        modulo, nome, QStringLiteral("Exclusão em Lote de ") + documentos,
        QStringLiteral("Exclusão em Lote de %1 conforme parâmetros informados").arg(documentos));
}

FiltroExclusao JanelaExclusaoDocumentos::filtro() const {
    FiltroExclusao f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porEntrada = chkEntrada->isChecked();
    if (chkNFEntrada) {
        f.terceiro = chkNFEntrada->isChecked();
        f.propria = chkNFSaida->isChecked();
    }
    f.dataInicial = anoMesDia(txtInicial->typedText());
    f.dataFinal = anoMesDia(txtFinal->typedText());
    f.numeroInicial = TiraApostrofo(txtCodigoInicial->text());
    f.numeroFinal = TiraApostrofo(txtCodigoFinal->text());
    f.modeloInicial = TiraApostrofo(txtCodigoSecInicial->text());
    f.modeloFinal = TiraApostrofo(txtCodigoSecFinal->text());
    f.participanteInicial = TiraApostrofo(txtCodigoTerInicial->text());
    f.participanteFinal = TiraApostrofo(txtCodigoTerFinal->text());
    f.cancelados = chkCancelado->isChecked();
    return f;
}

void JanelaExclusaoDocumentos::excluiSelecao() {
    excluiEmLote(this, gBancoDados(), *m_modulo.cabecalho, exclusaoLote(m_modulo, filtro()));
}

}  // namespace vexqz::docs
