/*
 * Fits the shared batch-delete window to service notes. The constructor supplies texts and sizes,
 * and the overrides normalise the typed ranges, check them and run the delete. Both the check and
 * the delete rebuild their criteria from the fields through filtro(), which takes the range texts
 * as they stand, so preparaFaixas has to run before either of them.
 */
#include "sped/registers/servicenotes/frmMovQZSNfsExl.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/MaskedEdit.h"

namespace vexqz {

frmMovQZSNfsExl::frmMovQZSNfsExl(QWidget* parent)
    : JanelaExclusaoLote(
          {.nome = QStringLiteral("frmMovQZSNfsExl"),
           .titulo = titulo(),
           .dicaExcluir =
               QStringLiteral("Exclusão em Lote de Notas Fiscais de Serviço conforme parâmetros informados"),
           .opcaoData = QStringLiteral("Execução"),
           .dicaEmissao = QStringLiteral("Informação será selecionada pela data de Emissão"),
           .dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de Execução"),
           .rotuloOpcaoData = QStringLiteral("Execução"),
           .propriaPrimeiro = true,
           .tipoDataAoAbrir = false,
           .modelo = false,
           // An NFS-e number runs to 15 digits; the stored number takes 60.
           .larguraNumero = 60,
           .colunasNumero = 15,
           .tamanho = {640, 320}},
          parent) {}

// Participant codes are padded to 14 characters, while note numbers are only trimmed, so a number
// keeps the length it was typed with.
void frmMovQZSNfsExl::preparaFaixas() {
    for (QLineEdit* p : {txtCodigoTerInicial, txtCodigoTerFinal}) p->setText(padTexto(TiraApostrofo(p->text()), 14));
    for (QLineEdit* n : {txtCodigoInicial, txtCodigoFinal}) n->setText(TiraApostrofo(n->text()).trimmed());
}

// The vexqz:: prefix is needed: inside the class the plain name finds this member, which takes no
// arguments and hides the free function.
bool frmMovQZSNfsExl::verificaFaixas() {
    const RecusaFiltro r = vexqz::verificaFaixas(filtro());
    return recusaFaixa(r.mensagem, r.campo);
}

FiltroExclusaoNotasServico frmMovQZSNfsExl::filtro() const {
    FiltroExclusaoNotasServico f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porExecucao = chkExecucao->isChecked();
    f.dataInicial = anoMesDia(txtInicial->typedText());
    f.dataFinal = anoMesDia(txtFinal->typedText());
    f.propria = chkNFSaida->isChecked();
    f.terceiro = chkNFEntrada->isChecked();
    f.numeroInicial = txtCodigoInicial->text();
    f.numeroFinal = txtCodigoFinal->text();
    f.participanteInicial = txtCodigoTerInicial->text();
    f.participanteFinal = txtCodigoTerFinal->text();
    f.cancelados = chkCancelado->isChecked();
    return f;
}

// The filter is read again here, so a field changed after the check would change what gets
// deleted.
void frmMovQZSNfsExl::excluiSelecao() {
    excluiEmLote(this, gBancoDados(), nfs::cabecalhos(), exclusaoLote(filtro()));
}

}  // namespace vexqz
