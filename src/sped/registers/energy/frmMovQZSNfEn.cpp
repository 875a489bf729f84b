/*
 * Describes the energy, water and gas register to the generic document window, which does the
 * work. energyConfig lists the texts and the entry fields, then gives each field its place in the
 * grid. The constructor passes this along with docs::energia() to JanelaDocumento. The two
 * overrides build the companion windows for importing documents and for deleting them in bulk, and
 * the deletion window takes the same docs::energia() as the register itself.
 */
#include "sped/registers/energy/frmMovQZSNfEn.h"

#include "sped/registers/documents/CamposDocumento.h"
#include "sped/registers/documents/JanelaExclusaoDocumentos.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"

namespace vexqz {

namespace {
// Runs while the arguments of the base constructor are being prepared, so w is not yet a usable
// window: it may be handed on to the fields but none of its members may be called here.
RegisterWindow::Config energyConfig(RegisterWindow* w) {
    using docs::complemento, docs::dataEmissao, docs::dataEntrada, docs::situacao, docs::subserie,
        docs::textoLivre, docs::valor;
    // Singular and without an article, because the texts below put it after words such as "novo",
    // "do" and "os dados do".
    const QString doc = QStringLiteral("documento de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás");
    RegisterWindow::Config c;
    c.windowName = QStringLiteral("frmMovQZSNfEn");
    c.title = frmMovQZSNfEn::titulo();
    c.hintIncluir = QStringLiteral("Incluir um novo %1 no cadastro").arg(doc);
    c.hintAlterar = QStringLiteral("Alterar os dados do %1.").arg(doc);
    c.hintExcluir = QStringLiteral("Excluir os dados do %1 no cadastro").arg(doc);
    // The order here is the order of linhas and colunas below, which place the fields by index.
    c.fields = {
        subserie(),
        dataEmissao(QStringLiteral("Data de Emissão"),
                    QStringLiteral("Informe a data de emissão do %1. F2 - Consulta o Calendário.").arg(doc),
                    {.branco = QStringLiteral("Informe a data de emissão do %1 .").arg(doc),
                     .invalida = QStringLiteral("Data inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = {}}),
        dataEntrada(w, QStringLiteral("Data de Entrada"),
                    QStringLiteral("Informe a data de entrada da nota fiscal. F2 - Consulta o Calendário."),
                    {.branco = QStringLiteral("Data de entrada da nota fiscal deverá ser informada. Verifique e corrija."),
                     .invalida = QStringLiteral("Data de entrada da nota fiscal inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data de entrada da nota fiscal não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = QStringLiteral("Data de entrada da nota fiscal não pode ser menor que a emissão do "
                                                       "documento. Verifique e corrija.")},
                    [] { return true; }),
        situacao(),
        textoLivre(QStringLiteral("txtChaveNFe"), QStringLiteral("Chave de acesso da Nf-e"), QStringLiteral("CHAVENFE"), 44,
                   QStringLiteral("Informe a chave do documento fiscal.")),
        valor(QStringLiteral("txtValorTotal"), QStringLiteral("Valor Total do Documento"), QStringLiteral("VALORTOTAL"),
              QStringLiteral("Valor total do documento inválido, verifique e corrija"),
              QStringLiteral("Informe o valor total do documento fiscal."), true),
        valor(QStringLiteral("txtValorICMS"), QStringLiteral("Valor acumulado do ICMS"), QStringLiteral("VALORTOTICMS"),
              QStringLiteral("Valor do ICMS inválido, verifique e corrija"),
              QStringLiteral("Informar o valor do ICMS creditado na operação de entrada ou o valor do ICMS debitado na "
                             "operação de saída.")),
        valor(QStringLiteral("txtValorPIS"), QStringLiteral("Valor do PIS/Pasep"), QStringLiteral("VALORTOTPIS"),
              QStringLiteral("Valor do PIS/Pasep inválido, verifique e corrija"),
              QStringLiteral("Informar o valor do total do PIS/Pasep.")),
        valor(QStringLiteral("txtValorCOFINS"), QStringLiteral("Valor da COFINS"), QStringLiteral("VALORTOTCOFINS"),
              QStringLiteral("Valor total da COFINS inválido, verifique e corrija"),
              QStringLiteral("Informe o valor total da COFINS.")),
        complemento(w),
    };
    // Two columns of fields beside the key.
    const int linhas[] = {5, 6, 6, 7, 8, 9, 9, 10, 10, 11};
    // Read together with linhas: the third field, the entry date, gets row 6 and column 2, beside
    // the issue date at row 6 and column 0. The ICMS amount likewise sits beside the total in row
    // 9, and COFINS beside PIS in row 10.
    const int colunas[] = {0, 0, 2, 0, 0, 0, 2, 0, 2, 0};
    // Both arrays hold ten entries for the ten fields above. A field added to c.fields needs an
    // entry at the same position in each array, otherwise the loop reads past their end.
    for (int i = 0; i < c.fields.size(); ++i) {
        c.fields[i].row = linhas[i];
        c.fields[i].col = colunas[i];
    }
    return c;
}
}  // namespace

frmMovQZSNfEn::frmMovQZSNfEn(QWidget* parent) : JanelaDocumento(docs::energia(), energyConfig(this), parent) {
    resize(1000, 720);
}

}  // namespace vexqz

namespace vexqz {

// Makes a new window without a parent at each call and leaves it to the caller to own.
QWidget* frmMovQZSNfEn::criaImportacao() {
    // Plural here, unlike the text in energyConfig, since these messages speak of many documents.
    const QString doc = QStringLiteral("documentos de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás");
    // The window is general; what makes it import energy documents is importa, the function it is
    // given, while the flags and texts adapt it to this register.
    return new docs::JanelaImportacaoDocumentos(
        {.nome = QStringLiteral("frmMovQZSNfEnIer"),
         .titulo = QStringLiteral("Importação de ") + doc,
         .dicaImportar = QStringLiteral("Importa %1 conforme parâmetros informados").arg(doc),
         .mensagemVazia = QStringLiteral("Não existem %1 a importar para os parâmetros informados").arg(doc),
         .mensagemNaturezas = QStringLiteral("Selecione códigos de Natureza de Operação que representem Serviços de "
                                             "Energia Elétrica, Água canalizada ou Gás, verifique e corrija"),
         .modelo55 = true,
         .baseCredito = true,
         .tiposNota = false,
         .importa = docs::importaEnergia});
}

// The window name differs from those of the register and of the import window, so the three can be
// told apart by name.
QWidget* frmMovQZSNfEn::criaExclusaoLote() {
    return docs::JanelaExclusaoDocumentos::dosDocumentos(
        docs::energia(), QStringLiteral("frmMovQZSNfEnExl"),
        QStringLiteral("documentos de Aquisição de Serviços de Energia Elétrica, Água canalizada ou Gás"));
}

}  // namespace vexqz
