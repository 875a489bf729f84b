/*
 * Describes the register of acquired communication services as data and leaves the running of it
 * to the JanelaDocumento base. The constructor passes the base two things: the document kind from
 * docs::comunicacao() and a Config holding the texts, the fields with their database columns and
 * messages, and the grid position of each field. The two overrides build the companion windows for
 * importing documents and for deleting them in bulk, the latter bound to the same document kind as
 * the register itself. A field added here needs its entry in the list and in both position tables.
 */
#include "sped/registers/communication/frmMovQZSNfCm.h"

#include "sped/registers/documents/CamposDocumento.h"
#include "sped/registers/documents/JanelaExclusaoDocumentos.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"

namespace vexqz {

namespace {
// Runs while the constructor's base arguments are still being evaluated, so w points to a window
// whose base does not exist yet. It may be handed on to field builders for later use, but none of
// its members may be called from here.
RegisterWindow::Config communicationConfig(docs::JanelaDocumento* w) {
    using docs::dataEmissao, docs::situacao, docs::subserie, docs::textoLivre, docs::valor;
    // Inserted for %1 in the hints and messages below, so that they all name the document in the
    // same words.
    const QString doc = QStringLiteral("documento de Aquisição de Serviços de Comunicação e Telecomunicacão");
    RegisterWindow::Config c;
    c.windowName = QStringLiteral("frmMovQZSNfCm");
    c.title = frmMovQZSNfCm::titulo();
    c.hintIncluir = QStringLiteral("Incluir um novo %1 no cadastro").arg(doc);
    c.hintAlterar = QStringLiteral("Alterar os dados do %1.").arg(doc);
    c.hintExcluir = QStringLiteral("Excluir os dados do %1 no cadastro").arg(doc);
    // The object name of the service value field. The ICMS base field and both propoeBaseIcms
    // wrappers refer to it by this text, so it has to stay equal to the name given to that field
    // in the list.
    const QString servico = QStringLiteral("txtValorTotalServ");
    const Field base = baseIcmsDoServico(w, servico);
    // Shortens the plain amount fields: name, label, column, error message and hint, in that
    // order. It leaves out the last argument of valor, which only the document total passes, as
    // true. The literals hold accented letters, hence the conversion from UTF-8.
    auto quantia = [](const char* nome, const char* rotulo, const char* coluna, const char* msg, const char* dica) {
        return valor(QString::fromUtf8(nome), QString::fromUtf8(rotulo), QString::fromUtf8(coluna), QString::fromUtf8(msg),
                     QString::fromUtf8(dica));
    };
    // The order of this list is significant: the loop below pairs each entry with a grid position
    // by index. The issue date leaves menorQueEmissao empty because that message compares a date
    // with the issue date itself; the entry date fills it in and adds a message for a date after
    // the bookkeeping period. The service value and the amount not taxed by ICMS are both wrapped
    // by propoeBaseIcms with the same service field name.
    c.fields = {
        subserie(),
        dataEmissao(QStringLiteral("Emissão"),
                    QStringLiteral("Informe a data de emissão do %1. F2 - Consulta o Calendário.").arg(doc),
                    {.branco = QStringLiteral("Informe a data de referência/emissão do %1 .").arg(doc),
                     .invalida = QStringLiteral("Data inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = {}}),
        dataEntrada(w, QStringLiteral("Entrada/Aquisição"),
                    QStringLiteral("Informe a data da aquisição ou entrada. F2 - Consulta o Calendário."),
                    {.branco = QStringLiteral("Data da aquisição ou entrada deverá ser informada. Verifique e corrija."),
                     .invalida = QStringLiteral("Data da aquisição ou entrada inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data da aquisição ou entrada não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = QStringLiteral("Data da aquisição ou entrada não pode ser menor que a emissão do "
                                                       "documento. Verifique e corrija."),
                     .mesPosterior = QStringLiteral("ATENÇÃO! Data da aquisição ou entrada não pode ser maior que o período "
                                                    "de escrituração.")},
                    [] { return true; }),
        situacao(),
        textoLivre(QStringLiteral("txtChaveNFSE"), QStringLiteral("Chave do Documento Fiscal Eletrônico"),
                   QStringLiteral("CHAVENFE"), 44, QStringLiteral("Informe a Chave do Documento Fiscal.")),
        valor(QStringLiteral("txtValorTotal"), QStringLiteral("Valor Total do Documento"), QStringLiteral("VALORTOTAL"),
              QStringLiteral("Valor total do documento inválido, verifique e corrija"),
              QStringLiteral("Informe o valor total do documento fiscal."), true),
        quantia("txtValorTotalDesc", "Valor do Desconto", "VALORTOTALDESC",
                "Valor total do desconto inválido, verifique e corrija",
                "Informe o valor do desconto incondicional discriminado no documento fiscal."),
        propoeBaseIcms(quantia("txtValorTotalServ", "Valor Total do Serviço", "VALORTOTALSERV",
                               "Valor do Serviço inválido, verifique e corrija", "Informe o valor total do serviço."),
                       w, servico),
        propoeBaseIcms(quantia("txtValorNTICMS", "Valor não trib. pelo ICMS", "VALORTOTALSERVNT",
                               "Valor não-tributado pelo ICMS inválido, verifique e corrija",
                               "Informar o valor não-tributado pelo ICMS."),
                       w, servico),
        quantia("txtValorTerc", "Valor em Terceiros", "VALORTOTALTERC", "Valor em Terceiros inválido, verifique e corrija",
                "Informar Valores cobrados em nome de terceiros."),
        quantia("txtValorDesp", "Valor Outras Despesas", "VALORTOTALDESP",
                "Valor em outras despesas inválido, verifique e corrija", "Informar valor de outras despesas."),
        base,
        quantia("txtValorICMS", "Valor ICMS", "VALORTOTICMS", "Valor do ICMS inválido, verifique e corrija",
                "Informar o valor do ICMS."),
        quantia("txtValorPIS", "Valor do PIS/Pasep", "VALORTOTPIS", "Valor do PIS/Pasep inválido, verifique e corrija",
                "Informar o valor do total do PIS/Pasep."),
        quantia("txtValorCOFINS", "Valor da COFINS", "VALORTOTCOFINS", "Valor total da COFINS inválido, verifique e corrija",
                "Informe o valor total da COFINS."),
        complemento(w),
    };
    // Row and column of each of the sixteen fields, by index. Two fields that share a row use
    // columns 0 and 2. Index 5, the document total, gets row 9, column 0, and index 6, the
    // discount, row 9, column 2, so they stand side by side.
    const int linhas[] = {5, 6, 6, 7, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14};
    const int colunas[] = {0, 0, 2, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
    // The bound is the number of fields, not the length of the tables. A field added without a
    // position would read past their end, and one inserted in the middle without shifting the
    // tables would move every field after it.
    for (int i = 0; i < c.fields.size(); ++i) {
        c.fields[i].row = linhas[i];
        c.fields[i].col = colunas[i];
    }
    return c;
}
}  // namespace

// The document kind given here decides what the register works on, and criaExclusaoLote has to
// name the same one.
frmMovQZSNfCm::frmMovQZSNfCm(QWidget* parent) : JanelaDocumento(docs::comunicacao(), communicationConfig(this), parent) {
    resize(1000, 760);
}

}  // namespace vexqz

namespace vexqz {

// Sets up the shared import window for this kind of document through options and texts; the import
// itself is the function docs::importaComunicacao, passed as a member. The designated initializers
// must follow the declaration order of the structure, so a new option cannot be put just anywhere.
// No parent is passed, which leaves the placement and lifetime of the window to the caller.
QWidget* frmMovQZSNfCm::criaImportacao() {
    return new docs::JanelaImportacaoDocumentos(
        {.nome = QStringLiteral("frmMovQZSNfCmIer"),
         .titulo = QStringLiteral("Importação de de documentos de Aquisição de Serviços de Comunicação e Telecomunicação"),
         .dicaImportar = QStringLiteral("Importa documentos de Aquisição de Serviços de Comunicação e Telecomunicação conforme parâmetros informados"),
         .mensagemVazia = QStringLiteral("Não existem Notas de serviços de Comunicação a importar para os parâmetros informados"),
         .mensagemNaturezas = QStringLiteral("Selecione códigos de Natureza de Operação que representem Serviços de Comunicação ou Telecomunicação, verifique e corrija"),
         .modelo55 = true,
         .baseCredito = false,
         .tiposNota = false,
         .datas = QStringLiteral("emissão/entrada"),
         .importa = docs::importaComunicacao});
}

// Takes docs::comunicacao() again, as the constructor does, so that the bulk deletion covers the
// same documents that the register shows.
QWidget* frmMovQZSNfCm::criaExclusaoLote() {
    return docs::JanelaExclusaoDocumentos::dosDocumentos(
        docs::comunicacao(), QStringLiteral("frmMovQZSNfCmExl"),
        QStringLiteral("documentos de Aquisição de Serviços de Comunicação e Telecomunicação"));
}

}  // namespace vexqz
