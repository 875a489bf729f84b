/*
 * Sets up the batch-delete window for a document kind and turns its controls into a filter. The
 * module's flags choose the date options and whether issuer boxes exist. verificaFaixas normalizes
 * the ranges and writes them back to the boxes, and excluiSelecao later builds its filter from
 * those same boxes.
 */
#include "sped/registers/documents/JanelaExclusaoDocumentos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"

namespace vexqz::docs {

namespace {
// The options of a kind's window: energy chooses one date or the other; transport reads both
// dates, each kind of issuer by its own, and has the issuer boxes; communication reads both
// dates together and has no issuer to choose.
JanelaExclusaoLote::Config opcoes(const Modulo& modulo, const QString& nome, const QString& titulo,
                                  const QString& dicaExcluir) {
    // Settings not assigned in a branch keep the defaults of Config, so a changed default reaches
    // the kinds that stay silent about it.
    JanelaExclusaoLote::Config c;
    c.nome = nome;
    c.titulo = titulo;
    c.dicaExcluir = dicaExcluir;
    c.datasEmMoldura = true;
    c.colunasModelo = 2;
    c.tamanho = {680, 330};
    // Tested first because apenasTerceiros matters just for kinds that have a note type.
    if (!modulo.tipoNota) {
        c.opcaoData = QStringLiteral("Entrada");
        c.dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de entrada");
        c.rotuloOpcaoData = QStringLiteral("Data de Entrada");
        c.emissaoMarcada = false;
        // "Data" until a date option is clicked or "&Limpar" names the entry date.
        c.tipoDataAoAbrir = false;
        c.datasExclusivas = true;
        c.tipoNota = false;
        c.ambasFixamTipo = false;
        c.tipoDataAntesDoTipoNota = true;
    } else if (modulo.apenasTerceiros) {
        c.opcaoData = QStringLiteral("Entrada");
        c.dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de entrada");
        c.rotuloOpcaoData = QStringLiteral("Data de Entrada");
        c.tipoNota = false;
        c.limpaCancelados = true;
    } else {
        c.opcaoData = QStringLiteral("Entrada/Saída");
        c.dicaEmissao = QStringLiteral("Informação será selecionada pela data de referência/emissão");
        c.dicaOpcaoData = QStringLiteral("Informação será selecionada pela data de aquisição/prestação do serviço");
        c.rotuloOpcaoData = QStringLiteral("Entrada/Saída");
        c.limpaCancelados = true;
    }
    return c;
}
}  // namespace

// opcoes receives the modulo parameter because the base class is constructed before m_modulo is
// set.
JanelaExclusaoDocumentos::JanelaExclusaoDocumentos(const Modulo& modulo, const QString& nome, const QString& titulo,
                                                   const QString& dicaExcluir, QWidget* parent)
    : JanelaExclusaoLote(opcoes(modulo, nome, titulo, dicaExcluir), parent), m_modulo(modulo) {}

// Shows the user the ranges as they will be compared, then checks them. Just the six range limits
// are written back; dates, unit and check boxes stay as entered.
bool JanelaExclusaoDocumentos::verificaFaixas() {
    const FiltroExclusao n = normalizado(filtro());
    txtCodigoInicial->setText(n.numeroInicial);
    txtCodigoFinal->setText(n.numeroFinal);
    txtCodigoSecInicial->setText(n.modeloInicial);
    txtCodigoSecFinal->setText(n.modeloFinal);
    txtCodigoTerInicial->setText(n.participanteInicial);
    txtCodigoTerFinal->setText(n.participanteFinal);
    // The docs:: prefix is needed: the member of the same name would otherwise hide the free
    // function.
    const RecusaFaixa r = docs::verificaFaixas(n);
    return recusaFaixa(r.mensagem, r.campo);
}

JanelaExclusaoDocumentos* JanelaExclusaoDocumentos::dosDocumentos(const Modulo& modulo, const QString& nome,
                                                                 const QString& documentos) {
    // No parent is passed here, so the caller has to give the window an owner or delete it.
    return new JanelaExclusaoDocumentos(
        modulo, nome, QStringLiteral("Exclusão em Lote de ") + documentos,
        QStringLiteral("Exclusão em Lote de %1 conforme parâmetros informados").arg(documentos));
}

// Reads the controls afresh at each call and keeps nothing between calls, so the result reflects
// the screen at that moment.
FiltroExclusao JanelaExclusaoDocumentos::filtro() const {
    FiltroExclusao f;
    f.empresa = gSessao().gCodigoEmp;
    f.unidade = txtUnidade->text();
    f.porEmissao = chkEmissao->isChecked();
    f.porEntrada = chkEntrada->isChecked();
    // Kinds without issuer boxes leave this pointer null, and terceiro and propria keep their
    // initial values. The two boxes must exist together, since one test covers both.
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

// Rereads the boxes instead of reusing the filter that verificaFaixas checked, so an edit made
// between the two calls would count.
void JanelaExclusaoDocumentos::excluiSelecao() {
    excluiEmLote(this, gBancoDados(), *m_modulo.cabecalho, exclusaoLote(m_modulo, filtro()));
}

}  // namespace vexqz::docs
