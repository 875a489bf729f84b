/*
 * Describes the register window for freight documents as data and hands it to JanelaDocumento,
 * which is built from that configuration and the docs::transporte() table. Field validators keep a
 * pointer to the window and read its current values when they run, returning an empty string to
 * accept and a message to refuse. The freight type travels as a whole combo caption on screen and
 * is cut to its one-character code on the way to being saved. The import and batch deletion
 * windows are created from the same window class.
 */
#include "sped/registers/transport/frmMovQZSNfCh.h"

#include <QComboBox>

#include "sped/registers/documents/CamposDocumento.h"
#include "sped/registers/documents/JanelaExclusaoDocumentos.h"
#include "sped/registers/documents/JanelaImportacaoDocumentos.h"
#include "platform/Keys.h"

namespace vexqz {

// The first character of each caption is its code: 0, 1, 2 or 9. The validator and valoresGravacao
// both look at that character alone, so a new option needs a distinct one-character code at the
// front and the same character added to the validator's list.
QStringList frmMovQZSNfCh::tiposFrete() {
    return {QStringLiteral("0- Por conta do emitente (Antg. Por conta de terceiros)"),
            QStringLiteral("1- Por conta do destinatário/remetente (Antg. Por conta do emitente)"),
            QStringLiteral("2- Por conta de terceiros (Antg. Por conta do destinatário)"),
            QStringLiteral("9- Sem cobrança de frete")};
}

namespace {
// Runs while the constructor is still preparing the argument for its base class, so the window is
// not built yet. The lambdas written here therefore just store w and call it later, during
// validation. Reading a value from w directly in this function would touch an object whose base
// has not been constructed.
RegisterWindow::Config transportConfig(docs::JanelaDocumento* w) {
    using docs::dataEmissao, docs::situacao, docs::subserie, docs::textoLivre, docs::valor;
    const QString doc = QStringLiteral("documento de Aquisição de Serviços de Transportes");
    RegisterWindow::Config c;
    c.windowName = QStringLiteral("frmMovQZSNfCh");
    c.title = frmMovQZSNfCh::titulo();
    c.hintIncluir = QStringLiteral("Incluir um novo %1 no cadastro").arg(doc);
    c.hintAlterar = QStringLiteral("Alterar os dados do %1.").arg(doc);
    c.hintExcluir = QStringLiteral("Excluir os dados do %1 no cadastro").arg(doc);
    // Built apart from the list below because its check depends on another control, the document
    // model.
    Field tipoCte{.name = QStringLiteral("txtTipoCFrete"), .label = QStringLiteral("Tipo de Conhecimento de Frete"),
                  .column = QStringLiteral("TIPOCTE"), .kind = FieldKind::Code, .width = 1, .pad = Pad::Blank,
                  .hint = QStringLiteral("Informe o Tipo de Conhecimento de Transporte Eletrônico para documentos de modelo igual a 57. "
                                        "F2- Consulta Tipos de Conhecimento de Transporte Eletrônico"),
                  .validator = [w](QString& v) {
                      // A blank type is refused only when the document model is 57. With model 57
                      // and an empty type the message comes back; with model 08 the same empty
                      // type passes. Both sides are trimmed, so padding spaces neither count as a
                      // type nor hide the model.
                      if (v.trimmed().isEmpty() && w->valor(QStringLiteral("txtTipoDocumento")).trimmed() == QLatin1String("57"))
                          return QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico inválido, não pode ser brancos");
                      return QString();
                  },
                  .lookupTitle = QStringLiteral("Selecione um Tipo de Conhecimento de Transporte Eletrônico"),
                  .lookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao AS Nome FROM QZSRFTipoCF ORDER BY Codigo"),
                  .descriptionSql = QStringLiteral("SELECT DESCRICAO FROM QZSRFTipoCF WHERE CODIGO = ?"),
                  .descriptionLabel = QStringLiteral("lblDescTipoCFrete"),
                  .missingMessage = QStringLiteral("Tipo de Conhecimento de Transporte Eletrônico não cadastrado, verifique e corrija")};
    Field tipoFrete{.name = QStringLiteral("txtTipoFrete"), .label = QStringLiteral("Tipo de Frete (alterado a partir de 01/07/2012)"),
                    .column = QStringLiteral("TIPOFRETE"), .kind = FieldKind::Combo, .items = frmMovQZSNfCh::tiposFrete(),
                    .hint = QStringLiteral("Selecione o tipo de frete. Usar o valor 0 (por conta de terceiros) para os casos "
                                           "em que o tomador é diferente do emitente ou destinatário "),
                    .validator = [](QString& v) {
                        // This test has to come first: the next line reads the character at
                        // position 0, which an empty string does not have.
                        if (v.trimmed().isEmpty()) return QStringLiteral("Tipo de frete deverá ser informado");
                        // Checks just the first character of the untrimmed text. "9- Sem cobrança
                        // de frete" passes through its 9, "3" is refused, and so is " 1", because
                        // its first character is a space.
                        if (!QStringLiteral("0129").contains(v.at(0))) return QStringLiteral("Tipo de frete inválido, verifique e corrija");
                        return QString();
                    },
                    .validateOnClick = true};
    // One name serves the total service field itself, the ICMS base field and both propoeBaseIcms
    // calls, so these references stay in step if it changes here.
    const QString servico = QStringLiteral("txtValorTotalFrete");
    const Field base = baseIcmsDoServico(w, servico);
    // Order matters: the code after the list addresses the fields by position, from subserie() at
    // 0 to conta(w) at 15. The entry date's lambda asks for the note type each time it is called,
    // so it follows a type changed after the window opens.
    c.fields = {
        subserie(),
        dataEmissao(QStringLiteral("Referência/Emissão"),
                    QStringLiteral("Informe a data de referência/emissão do %1. F2 - Consulta o Calendário.").arg(doc),
                    {.branco = QStringLiteral("Informe a data de referência/emissão do %1 .").arg(doc),
                     .invalida = QStringLiteral("Data inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = {}}),
        dataEntrada(w, QStringLiteral("Aquisição/Prestação do serviço"),
                    QStringLiteral("Informe a data da aquisição ou da prestação do serviço. F2 - Consulta o Calendário."),
                    {.branco = QStringLiteral("Data da aquisição do serviço deverá ser informada. Verifique e corrija."),
                     .invalida = QStringLiteral("Data da aquisição ou da prestação do serviço inválida. Verifique e corrija."),
                     .futura = QStringLiteral("Data da aquisição ou da prestação do serviço não pode ser a futuro. Verifique e corrija."),
                     .menorQueEmissao = QStringLiteral("Data da aquisição ou da prestação do serviço não pode ser menor que a "
                                                       "emissão do documento. Verifique e corrija."),
                     .mesPosterior = QStringLiteral("ATENÇÃO! Data da aquisição ou da prestação do serviço não pode ser maior "
                                                    "que o período de escrituração.")},
                    [w] { return w->tipoNota() == QLatin1String("E"); }),
        situacao(),
        textoLivre(QStringLiteral("txtChaveNFSE"), QStringLiteral("Chave do Conhecimento de Transporte Eletrônico"),
                   QStringLiteral("CODCTE"), 44,
                   QStringLiteral("Informe a Chave do Conhecimento de Transporte Eletrônico para documentos de modelo igual a "
                                  "57 e de emissão própria.")),
        tipoCte,
        textoLivre(QStringLiteral("txtChaveNFSERef"), QStringLiteral("Chave do CT-e de referência"), QStringLiteral("CODCTEREF"),
                   44,
                   QStringLiteral("Informe a Chave do CT-e de referência cujos valores foram complementados ou cujo débito "
                                  "foi anulado (tipo CT-e).")),
        valor(QStringLiteral("txtValorTotal"), QStringLiteral("Valor Total do Documento"), QStringLiteral("VALORTOTAL"),
              QStringLiteral("Valor total do documento inválido, verifique e corrija"),
              QStringLiteral("Informe o valor total do documento fiscal."), true),
        valor(QStringLiteral("txtValorTotalDesc"), QStringLiteral("Valor do Desconto"), QStringLiteral("VALORTOTALDESC"),
              QStringLiteral("Valor total do desconto inválido, verifique e corrija"),
              QStringLiteral("Informe o valor do desconto incondicional discriminado no documento fiscal.")),
        tipoFrete,
        propoeBaseIcms(valor(servico, QStringLiteral("Valor Total do Serviço"), QStringLiteral("VALORTOTALFRETE"),
                             QStringLiteral("Valor de frete inválido, verifique e corrija"),
                             QStringLiteral("Informe o valor total da prestação de serviço, o valor informado, em "
                                            "havendo, deve englobar pedágio e demais despesas.")),
                       w, servico),
        propoeBaseIcms(valor(QStringLiteral("txtValorNTICMS"), QStringLiteral("Valor não trib. do ICMS"),
                             QStringLiteral("VALORTOTNTICMS"),
                             QStringLiteral("Valor não-tributado do ICMS inválido, verifique e corrija"),
                             QStringLiteral("Informar o valor não-tributado do ICMS.")),
                       w, servico),
        base,
        valor(QStringLiteral("txtValorICMS"), QStringLiteral("Valor ICMS"), QStringLiteral("VALORTOTICMS"),
              QStringLiteral("Valor do ICMS inválido, verifique e corrija"),
              QStringLiteral("Informar o valor do ICMS creditado na operação de entrada ou o valor do ICMS debitado na "
                             "operação de saída.")),
        complemento(w),
        conta(w),
    };
    // Position 14 is complemento(w). Adding or removing a field before it means changing this
    // index, otherwise another field loses its next value.
    c.fields[14].next = QString();
    // Grid places, paired by position with the fields. Equal rows put two fields side by side:
    // positions 1 and 2, the two dates, get row 6 with columns 0 and 2, while position 3 gets row
    // 7 alone.
    const int linhas[] = {5, 6, 6, 7, 8, 9, 10, 11, 11, 12, 12, 13, 13, 14, 15, 16};
    const int colunas[] = {0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 2, 0, 2, 0, 0, 0};
    // The limit is the number of fields, not the length of the arrays, so both arrays need at
    // least as many entries as there are fields (16 now). A field added without them would read
    // past their end.
    for (int i = 0; i < c.fields.size(); ++i) {
        c.fields[i].row = linhas[i];
        c.fields[i].col = colunas[i];
    }
    return c;
}
}  // namespace

// transportConfig(this) is evaluated before the JanelaDocumento constructor runs; resize has to
// wait for the body, when the widget exists.
frmMovQZSNfCh::frmMovQZSNfCh(QWidget* parent) : JanelaDocumento(docs::transporte(), transportConfig(this), parent) {
    resize(1000, 760);
}

// Takes the base class's column and value pairs and shortens just TIPOFRETE, so "2- Por conta de
// terceiros (Antg. Por conta do destinatário)" is handed on as "2". An empty value stays empty.
// The column name compared here must match the one given to the freight field in transportConfig.
QList<QPair<QString, QVariant>> frmMovQZSNfCh::valoresGravacao() {
    auto v = JanelaDocumento::valoresGravacao();
    for (auto& p : v)
        if (p.first == QLatin1String("TIPOFRETE")) p.second = p.second.toString().left(1);
    return v;
}

void frmMovQZSNfCh::limpaCampos() {
    // The freight type chosen stays for the next document.
    auto* combo = qobject_cast<QComboBox*>(controle(QStringLiteral("txtTipoFrete")));
    // Read before the base class clears the controls, since afterwards the choice could be gone.
    // If the control is not found or is not a combo, the text stays empty and the restore below is
    // skipped.
    const QString frete = combo ? combo->currentText() : QString();
    JanelaDocumento::limpaCampos();
    if (combo) showCode(combo, frete);
}

}  // namespace vexqz

namespace vexqz {

// Returns a new window with no parent passed. The shared import window gets its transport
// behaviour from these settings, chiefly docs::importaTransporte, the routine given to it for the
// import.
QWidget* frmMovQZSNfCh::criaImportacao() {
    return new docs::JanelaImportacaoDocumentos(
        {.nome = QStringLiteral("frmMovQZSNfChIer"),
         .titulo = QStringLiteral("Importação de de documentos de Aquisição de Serviços de Transportes"),
         .dicaImportar = QStringLiteral("Importa Conhecimentos de Frete de emissão propria ou de terceiros conforme parâmetros informados"),
         .mensagemVazia = QStringLiteral("Não existem Conhecimentos de Frete a importar para os parâmetros informados"),
         .mensagemNaturezas = QStringLiteral(""),
         .modelo55 = false,
         .baseCredito = false,
         .tiposNota = true,
         .datas = QStringLiteral("emissão/entrada"),
         .importa = docs::importaTransporte});
}

// Uses the same docs::transporte() description as the constructor, so batch deletion and the
// register window refer to one table definition.
QWidget* frmMovQZSNfCh::criaExclusaoLote() {
    return docs::JanelaExclusaoDocumentos::dosDocumentos(docs::transporte(), QStringLiteral("frmMovQZSNfChExl"),
                                                         QStringLiteral("documentos de Aquisição de Serviços de Transportes"));
}

}  // namespace vexqz
