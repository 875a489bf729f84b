/*
 * Edits the goods and services of the login company and runs the bulk imports and updates that
 * fill the same register. In the edit window a record is turned into screen form, each validator
 * normalises its field and shows the matching description, and the validation pass repeats those
 * checks before the values are put in stored form. Screen and stored forms differ for the service
 * code, the rate and the date, so loading and writing must stay mirror images. The import window
 * takes a code range, checks it once and hands it to the chosen operation.
 */
#include "sped/registers/participants/frmTabQZSItm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>

#include "platform/Keys.h"
#include "tools/Consulta.h"
#include "common/Dates.h"
#include "common/Numeros.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "sped/registers/participants/ItemGateway.h"
#include "tools/frmBuscaItemIn.h"
#include "frame/FieldControls.h"

namespace vexqz {

// Each line starts with the two-digit code that is stored, and the text after it is for display.
// validaTipo accepts 0 to 10 and 99 by number, not by searching this list, so a new entry needs a
// change there too.
const QStringList frmTabQZSItm::kTiposItem = {
    QStringLiteral("00 - Mercadoria para Revenda"),  QStringLiteral("01 - Matéria-Prima"),
    QStringLiteral("02 - Embalagem"),                QStringLiteral("03 - Produto em Processo"),
    QStringLiteral("04 - Produto Acabado"),          QStringLiteral("05 - Subproduto"),
    QStringLiteral("06 - Produto Intermediário"),    QStringLiteral("07 - Material de Uso e Consumo"),
    QStringLiteral("08 - Ativo Imobilizado"),        QStringLiteral("09 - Serviços"),
    QStringLiteral("10 - Outros insumos"),           QStringLiteral("99 - Outras"),
};

namespace {

// The name under which the key is validated and set in this class. It differs from the control
// name txtCódigoItem given in especificacao().
const QString kItemKeyField = QStringLiteral("txtCódigo");

// A rate as the window shows it: two decimals, the decimal comma.
QString aliquotaMostrada(const Valor& v) { return v.toDisplay(2); }

}  // namespace

// Turns the five-character service code of the screen into the four characters stored, by dropping
// the one at index 2 whatever it is: "14.01" gives "14" + "01", so "1401".
QString frmTabQZSItm::lstGravado(const QString& campo) {
    const QString s = padTexto(campo, 5);
    return s.mid(0, 2) + s.mid(3, 2);
}

// The inverse of lstGravado: "1401" becomes "14.01". A blank column returns an empty text first,
// because padding and splitting it would leave a lone dot that validaLst would then look up as a
// code.
QString frmTabQZSItm::lstMostrado(const QString& coluna) {
    if (coluna.trimmed().isEmpty()) return {};
    const QString s = padTexto(coluna, 4);
    return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 2);
}

// Runs while the base class is still being constructed, so self may be stored in the validators
// but must not be used here. The validators can be called once the window exists.
RegisterWindow::Config frmTabQZSItm::especificacao(frmTabQZSItm* self) {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSItm");
    s.title = QStringLiteral("Cadastro de Identificação do Item (Produtos e Serviços)");
    s.helpCode = QStringLiteral("1226");
    // The table comes from the same gateway that valoresGravacao uses for its columns, so the
    // window and the gateway work on one table.
    s.table = ItemGateway::items().config().table;
    s.scopeColumns = escopoEmpresaColunas();
    // The company values are read when the window is built, together with the columns they belong
    // to; both lists must keep the same order.
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = QStringLiteral("CODIGOITEM");
    s.keyWidth = 20;
    s.keyLabel = QStringLiteral("Código da Mercadoria/Serviço");
    s.keyControlName = QStringLiteral("txtCódigoItem");
    s.keyHint = QStringLiteral("Informe o Código da Mercadoria/Serviço.");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage = QStringLiteral("Mercadoria/Serviço não pode ser excluido, há registros associados a ele.");
    s.focusStaysAfterWrite = true;
    s.hintIncluir = QStringLiteral("Incluir uma nova Mercadoria/Serviço no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de uma Mercadoria/Serviço no cadastro");
    s.hintExcluir = QStringLiteral("Excluir os dados de uma Mercadoria/Serviço do cadastro");
    s.previousCaption = QStringLiteral("&Anterior");
    // A delete looks for the item code in these tables. The column is Mercadoria in the first two
    // and Servico in the third, as one register holds both goods and services.
    s.references = {{QStringLiteral("QZSFisNFPrIt"), QStringLiteral("Mercadoria"), true},
                    {QStringLiteral("QZSFisOuDcc"), QStringLiteral("Mercadoria"), true},
                    {QStringLiteral("QZSFisNFSrIt"), QStringLiteral("Servico"), true}};

    // Wraps a validator method into the callable a Field expects, bound to this window. The text
    // is passed by reference, so a validator can also rewrite what the field holds, as the unit
    // and rate checks do.
    auto valida = [self](QString (frmTabQZSItm::*m)(QString&)) {
        return [self, m](QString& v) { return (self->*m)(v); };
    };

    Field desc{.name = QStringLiteral("txtDescItem"), .label = QStringLiteral("Descrição"), .width = 80,
               .hint = QStringLiteral("Informe a Descrição da Mercadoria/Serviço."), .row = 1, .span = 3};
    desc.freeText = true;
    desc.validator = valida(&frmTabQZSItm::validaDescricao);
    Field barras{.name = QStringLiteral("txtCodigoBarras"), .label = QStringLiteral("Código de Barras"), .width = 80,
                 .hint = QStringLiteral("Informe o Código de barras do item em representação alfanúmerica, se "
                                        "existir."),
                 .row = 2, .span = 3};
    barras.freeText = true;
    Field unidade{.name = QStringLiteral("txtUnidMedida"), .label = QStringLiteral("Unidade de Medida"), .width = 6,
                  .hint = QStringLiteral("Informe a unidade de medida utilizada na quantificação de estoques, F2 - "
                                         "Consulta Unidades de Medida"),
                  .row = 3};
    unidade.validator = valida(&frmTabQZSItm::validaUnidade);
    unidade.lookupTitle = QStringLiteral("Selecione uma Unidade de Medida");
    unidade.lookupSql = QStringLiteral("SELECT UnidMedida as Codigo, DESCRICAO as Nome FROM QZSUNIDMEDIDA ORDER BY 1 ");
    Field tipo{.name = QStringLiteral("txtTipoItem"), .label = QStringLiteral("Tipo de Item"), .width = 0,
               .hint = QStringLiteral("Selecione o tipo de item de maior relevância."), .row = 4, .span = 2};
    tipo.kind = Kind::Combo;
    tipo.items = kTiposItem;
    tipo.validator = valida(&frmTabQZSItm::validaTipo);
    Field ncm{.name = QStringLiteral("txtCodigoNCM"), .label = QStringLiteral("Código NCM"), .width = 8,
              .hint = QStringLiteral("Informe o Código da Nomenclatura Comum do Mercosul para o item, se existir."),
              .row = 5};
    ncm.freeText = true;
    Field ex{.name = QStringLiteral("txtCodEXTIPI"), .label = QStringLiteral("Código de Exceção de NCM (TIPI)"),
             .width = 3,
             .hint = QStringLiteral("Informe o Código de Exceção de NCM, de acordo com a Tabela de Incidência do "
                                    "Imposto sobre Produtos Industrializados (TIPI), quando existir."),
             .row = 5, .col = 1};
    ex.freeText = true;
    Field genero{.name = QStringLiteral("txtTipoGenero"), .label = QStringLiteral("Código de Gênero do Item"),
                 .width = 6,
                 .hint = QStringLiteral("Informe o código do gênero do item se exigido para o mesmo. F2 - Consulta "
                                        "Códigos de Gênero de Itens"),
                 .row = 6};
    // The field is 6 wide, but validaGenero fits the text to 2 characters, the key width of the
    // genre table, before the look-up.
    genero.validator = valida(&frmTabQZSItm::validaGenero);
    genero.lookupTitle = QStringLiteral("Selecione um Código de Gênero");
    genero.lookupSql = QStringLiteral("SELECT Codigo, DESCRICAO as Nome FROM QZSGENEROITEM ORDER BY 1 ");
    Field lst{.name = QStringLiteral("txtCodigoLST"), .label = QStringLiteral("Código do Serviço"), .width = 5,
              .hint = QStringLiteral("Informe o código de serviço. F2 - Consulta Códigos de Serviços"), .row = 7};
    lst.validator = valida(&frmTabQZSItm::validaLst);
    lst.lookupTitle = QStringLiteral("Selecione um Código de Serviço");
    // The look-up returns the service code as the screen shows it, with its separator; the
    // four-character form exists in the item record alone.
    lst.lookupSql = QStringLiteral("SELECT CodServFed as Codigo, DESCRICAO as Nome FROM QZSCODSERVFED ORDER BY 1 ");
    Field aliquota{.name = QStringLiteral("txtPercICMS"), .label = QStringLiteral("Aliquota de ICMS"), .width = 0,
                   .hint = QStringLiteral("Informe a aliquota de ICMS aplicável ao item nas operações internas."),
                   .row = 8};
    aliquota.validator = valida(&frmTabQZSItm::validaAliquota);
    aliquota.next = QStringLiteral("@botao");
    Field data = campoDataAtualizacao(8, 1, valida(&frmTabQZSItm::validaData));
    data.next = QStringLiteral("@botao");
    s.fields = {desc, barras, unidade, tipo, ncm, ex, genero, lst, aliquota, data};
    return s;
}

frmTabQZSItm::frmTabQZSItm(QWidget* parent) : CodeTableWindow(especificacao(this), parent) {
    QGridLayout* g = layoutCampos();
    // Rows 3, 6 and 7 are those given to the unit, genre and service fields in especificacao(), so
    // moving one of these fields means changing its row here as well. The names are the ones
    // rotulo() searches for.
    for (const auto& [nome, linha] : {std::pair{"lblDescUnidMedida", 3}, std::pair{"lblDescTipoGenero", 6},
                                      std::pair{"lblDescCodLST", 7}}) {
        // A long description wraps instead of widening the window.
        g->addWidget(newDescriptionLabel(this, QString::fromUtf8(nome), 0), linha, 2, 1, 4);
    }
    QPushButton* imp = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    connect(imp, &QPushButton::clicked, this, [this] { importa(); });
}

// Sets a description label by name; a name without a label is ignored, so a misspelt one goes
// unnoticed.
void frmTabQZSItm::rotulo(const QString& nome, const QString& texto) {
    if (auto* l = findChild<QLabel*>(nome)) l->setText(texto);
}

QWidget* frmTabQZSItm::importa() { return ImportWindow::abrePara(this, new frmTabQZSItmI); }

// ---------------------------------------------------------------- validators

QString frmTabQZSItm::validaDescricao(QString& v) {
    // The text is trimmed just for the test, and v keeps what was typed. Padding to the stored
    // width is left to preparaGravacao.
    if (v.trimmed().isEmpty()) return QStringLiteral("Descrição da Mercadoria/Serviço não pode ser brancos");
    return {};
}

QString frmTabQZSItm::validaUnidade(QString& v) {
    // The old description is cleared before any check, so a blank or unknown unit never stands
    // beside the description of the previous one.
    rotulo(QStringLiteral("lblDescUnidMedida"), {});
    if (v.trimmed().isEmpty()) return QStringLiteral("A Unidade de Medida deverá ser informada");
    // The code is padded to 6 characters before the query, and the padded form goes back into the
    // field through v.
    v = padTexto(TiraApostrofo(v), 6);
    try {
        const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSUnidMedida WHERE UNIDMEDIDA = ?"), {v});
        if (!r) return QStringLiteral("Unidade de Medida não cadastrada, verifique e corrija");
        rotulo(QStringLiteral("lblDescUnidMedida"), fields::rightTrimmed(r->value(0).toString()));
    } catch (const DatabaseError& e) {
        // A database failure is returned as the result of the check, so it does not pass for a
        // valid unit.
        return erroFatal(e);
    }
    return {};
}

QString frmTabQZSItm::validaTipo(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Tipo de Item deverá ser informado");
    // A code typed by hand counts the same as a line chosen from the list.
    static const QRegularExpression numero(QStringLiteral("^\\s*\\d+\\s*$"));
    const QString codigo = itemCode(v);
    const int n = codigo.trimmed().toInt();
    // The digit test has to accompany the range test, because toInt() gives 0 for text that is not
    // a number and "abc" would otherwise count as type 00. With it, "04" and "99" pass, while "11"
    // and "-1" are refused.
    if (!numero.match(codigo).hasMatch() || !((n >= 0 && n <= 10) || n == 99))
        return QStringLiteral("Tipo de Item inválido, verifique e corrija");
    return {};
}

QString frmTabQZSItm::validaGenero(QString& v) {
    rotulo(QStringLiteral("lblDescTipoGenero"), {});
    if (v.trimmed().isEmpty()) {
        // A blank genre is valid; Enter then leaves the focus where it is.
        proximoFoco(QStringLiteral("txtTipoGenero"));
        return {};
    }
    v = padTexto(TiraApostrofo(v), 2);
    try {
        const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSGeneroItem WHERE CODIGO = ?"), {v});
        if (!r) return QStringLiteral("Código de Gênero de Item não cadastrado, verifique e corrija");
        rotulo(QStringLiteral("lblDescTipoGenero"), fields::rightTrimmed(r->value(0).toString()));
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return {};
}

QString frmTabQZSItm::validaLst(QString& v) {
    rotulo(QStringLiteral("lblDescCodLST"), {});
    // The padding comes before the blank test, so an empty code is left as blanks of the full
    // width and is accepted with no description. A filled one is looked up in its five-character
    // form, such as "14.01", not in the stored form.
    v = padTexto(TiraApostrofo(v), 5);
    if (v.trimmed().isEmpty()) return {};
    try {
        // The service is found by its code alone, in whichever group it lies.
        const auto r =
            gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSCODSERVFED WHERE CODSERVFED = ? ORDER BY 1"), {v});
        if (!r) return QStringLiteral("Código de Serviço não cadastrado, verifique e corrija");
        rotulo(QStringLiteral("lblDescCodLST"), fields::rightTrimmed(r->value(0).toString()));
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    return {};
}

// Accepts a rate from 0 to 100, both included, and rewrites it with two decimals: "7,5" becomes
// "7,50", while "100,01" is refused. An empty text matches neither pattern and is refused as well,
// which is why limpaCampos puts a zero in the field.
QString frmTabQZSItm::validaAliquota(QString& v) {
    // The first form allows dots among the digits and a decimal comma, the second a decimal point.
    // Both let a minus sign through, and the range test below then refuses negative values.
    static const QRegularExpression numero(QStringLiteral("^\\s*-?[\\d.]*\\d(,\\d+)?\\s*$|^\\s*-?\\d+(\\.\\d+)?\\s*$"));
    const auto n = numero.match(v).hasMatch() ? ValorNumerico(v.trimmed()) : std::nullopt;
    if (!n || *n < Valor() || *n > Valor::fromInt(100)) {
        // Set before the message is returned, so that this failure is shown without an icon.
        iconeFalha(MsgIcon::None);
        return QStringLiteral("Percentual inválido, verifique e corrija");
    }
    v = aliquotaMostrada(*n);
    return {};
}

QString frmTabQZSItm::validaData(QString& v) { return validaDataAtualizacao(v); }

// ---------------------------------------------------------------- validation pass and writes

void frmTabQZSItm::preparaGravacao() {
    for (const auto& [nome, largura] : {std::pair{"txtDescItem", 80}, std::pair{"txtCodigoBarras", 80},
                                        std::pair{"txtCodigoNCM", 8}, std::pair{"txtCodEXTIPI", 3}}) {
        const QString n = QString::fromUtf8(nome);
        setValor(n, padTexto(TiraApostrofo(valor(n)), largura));
    }
}

// Stops at the first failure. The order matters: texts are padded first, then the key is checked,
// then the description, then the fields that have a validator. Those validators also normalise
// their fields, and valoresGravacao reads the result.
bool frmTabQZSItm::validacaoPreGravacao() {
    preparaGravacao();
    if (!validaEmModo(kItemKeyField)) return false;
    // preparaGravacao has just padded the description, so a blank one is now a run of spaces and
    // isEmpty() without trimming would miss it.
    if (valor(QStringLiteral("txtDescItem")).trimmed().isEmpty()) {
        DialogService::instance().message(this, QStringLiteral("Descrição inválida, não pode estar em branco"),
                                          MsgIcon::Warning);
        controle(QStringLiteral("txtDescItem"))->setFocus();
        return false;
    }
    for (const char* n : {"txtUnidMedida", "txtTipoItem", "txtTipoGenero", "txtCodigoLST", "txtPercICMS", "txtDataAtual"})
        if (!validaEmModo(QString::fromUtf8(n))) return false;
    return true;
}

QList<QPair<QString, QVariant>> frmTabQZSItm::valoresGravacao() {
    const auto v = [this](const char* n) { return valor(QString::fromUtf8(n)); };
    const QString data = v("txtDataAtual");
    // The rate has passed validaAliquota by the time of a write; the zero covers a text that does
    // not convert.
    const Valor aliquota = ValorNumerico(v("txtPercICMS")).value_or(Valor());
    // The values are matched to the gateway's columns by position, not by name, so this order must
    // follow the column list of ItemGateway::items(). A swapped pair would be written to the wrong
    // columns.
    return ItemGateway::items().withColumns({
        v("txtDescItem"),
        v("txtCodigoBarras"),
        padTexto(v("txtUnidMedida"), 6),
        padTexto(codigoLista(QStringLiteral("txtTipoItem")), 2),
        v("txtCodigoNCM"),
        v("txtCodEXTIPI"),
        padTexto(v("txtTipoGenero"), 2),
        lstGravado(v("txtCodigoLST")),
        aliquota.toVariant(2),
        data.mid(4, 4) + data.mid(2, 2) + data.mid(0, 2),
    });
}

// ---------------------------------------------------------------- record, clear, keys

void frmTabQZSItm::chaveValidada(bool existe) {
    // Proposes today's date for a new item. The validation pass checks the key again, and without
    // the second condition it would overwrite a date the user had typed for a new item just before
    // the write.
    if (!existe && !modoValidacao()) setValor(QStringLiteral("txtDataAtual"), hojeDDMMAAAA());
}

void frmTabQZSItm::carregaRegistro(const QSqlRecord& r) {
    const auto col = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    setValor(kItemKeyField, col("CODIGOITEM"));
    // Description and bar code are stored padded to 80 characters, so the trailing blanks are
    // taken off for editing and preparaGravacao puts them back.
    setValor(QStringLiteral("txtDescItem"), fields::rightTrimmed(col("DESCRICAO")));
    setValor(QStringLiteral("txtCodigoBarras"), fields::rightTrimmed(col("CODBARRAS")));
    setValor(QStringLiteral("txtUnidMedida"), col("UNIDMEDIDAINV"));
    setValor(QStringLiteral("txtTipoItem"), col("TIPOATVITEM"));
    setValor(QStringLiteral("txtCodigoNCM"), col("CODNCM"));
    setValor(QStringLiteral("txtCodEXTIPI"), col("CODEXIPI"));
    setValor(QStringLiteral("txtTipoGenero"), col("CODGENERO"));
    // The separator has to be restored before the validation at the end of this method, since
    // validaLst searches for the five-character form.
    setValor(QStringLiteral("txtCodigoLST"), lstMostrado(col("CODLST")));
    // A rate that is null or cannot be read is shown as zero, since validaAliquota would refuse an
    // empty field.
    setValor(QStringLiteral("txtPercICMS"), aliquotaMostrada(ValorMonetario(r.value(QStringLiteral("ALIQICMSINT"))).value_or(Valor())));
    setValor(QStringLiteral("txtDataAtual"), dataAtualizacaoMostrada(col("DATAATUALIZACAO")));
    // The descriptions of the unit, genre and service; a code no longer in its table says so now.
    for (const char* n : {"txtUnidMedida", "txtTipoGenero", "txtCodigoLST"}) validaEmModo(QString::fromUtf8(n));
}

void frmTabQZSItm::limpaCampos() {
    CodeTableWindow::limpaCampos();
    for (const char* n : {"lblDescUnidMedida", "lblDescTipoGenero", "lblDescCodLST"}) rotulo(QString::fromUtf8(n), {});
    // Set after the base class has cleared the fields, so the zero is what remains. An empty rate
    // would fail its validator on a new item.
    setValor(QStringLiteral("txtPercICMS"), QStringLiteral("0"));
}

bool frmTabQZSItm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == campoChave() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        // The key's look-up is the item search over the SPED items of the company.
        gSessao().gTituloConsulta = QStringLiteral("Selecione um Código de item");
        frmBuscaItemIn::consulta(this, campoChave(), QStringLiteral("QZSCadastroItem"));
        campoChave()->setFocus();
        // Consumes the key, so the base class does not open a look-up of its own for the same F2.
        return true;
    }
    return CodeTableWindow::eventFilter(watched, event);
}

// ================================================================ import

namespace {
// The buttons that start a run over the code range, handed to executa() together with the
// operation. A new operation button belongs in this list; cmdLimpar and cmdFim are left out of it.
const QStringList kOperacoes = {QStringLiteral("cmdIncluir"), QStringLiteral("cmdDCIT"), QStringLiteral("cmdDFIT"),
                                QStringLiteral("cmdCLFI")};
// The default upper end: as many Z as the field is wide. It sorts after codes made of digits and
// capital letters, so with a blank start the range covers all of those.
const QString kLastItemCode = QStringLiteral("ZZZZZZZZZZZZZZZZ");
}  // namespace

frmTabQZSItmI::frmTabQZSItmI(QWidget* parent)
    : ImportWindow(QStringLiteral("frmTabQZSItmI"), QStringLiteral("Importação de Mercadorias e Serviços do Sistema"),
                       parent) {
    novoCampo(QStringLiteral("txtProdutoInicial"), QStringLiteral("Código do Item"), 16,
              QStringLiteral("Informe o Código do Item inicial. F2 - Consulta Itens."));
    novoCampo(QStringLiteral("txtProdutoFinal"), QString(), 16,
              QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."));
    novaCaixa(QStringLiteral("chkNovos"), QStringLiteral("Importar só registro novos"));
    novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"),
              QStringLiteral("Importação de Mercadorias e Serviços do Sistema"));
    novoBotao(QStringLiteral("cmdDCIT"), QStringLiteral("Atualiza &Tipo do Item"),
              QStringLiteral("Atualização de Tipo de Mercadorias e Serviços do Sistema"));
    novoBotao(QStringLiteral("cmdDFIT"), QStringLiteral("Atualiza &Código de Barras"),
              QStringLiteral("Atualização de Código de Barras de Mercadorias e Serviços do Sistema"));
    novoBotao(QStringLiteral("cmdCLFI"), QStringLiteral("Atualiza &Dados da Classificação Fiscal"),
              QStringLiteral("Atualização de informações da Classificação Fiscal de Mercadorias e Serviços do Sistema"));
    novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"));
    enterLeva(QStringLiteral("txtProdutoInicial"), QStringLiteral("txtProdutoFinal"));
    enterLeva(QStringLiteral("txtProdutoFinal"), QStringLiteral("chkNovos"));
    // The buttons are found by name, so these connections have to come after the novoBotao calls
    // that create them.
    connect(botao(QStringLiteral("cmdIncluir")), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(QStringLiteral("cmdDCIT")), &QPushButton::clicked, this, [this] { atualizaTipo(); });
    connect(botao(QStringLiteral("cmdDFIT")), &QPushButton::clicked, this, [this] { atualizaCodigoBarras(); });
    connect(botao(QStringLiteral("cmdCLFI")), &QPushButton::clicked, this, [this] { atualizaClasseFiscal(); });
    connect(botao(QStringLiteral("cmdLimpar")), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(QStringLiteral("cmdFim")), &QPushButton::clicked, this, [this] { close(); });
    campo(QStringLiteral("txtProdutoFinal"))->setText(kLastItemCode);
}

// Goes back to the widest range, blank to kLastItemCode, and to importing existing items as well
// as new ones.
void frmTabQZSItmI::limpar() {
    campo(QStringLiteral("txtProdutoInicial"))->clear();
    campo(QStringLiteral("txtProdutoFinal"))->setText(kLastItemCode);
    caixa(QStringLiteral("chkNovos"))->setChecked(false);
    botao(QStringLiteral("cmdIncluir"))->setFocus();
}

// Pads both ends to 16 characters and compares them as text, not as numbers: "9" to "10" is
// refused because "9" sorts after "1". A blank start becomes spaces and sorts before any letter or
// digit. The padded texts stay in the fields, where the operations read them.
bool frmTabQZSItmI::validaFaixa() {
    QLineEdit* ini = campo(QStringLiteral("txtProdutoInicial"));
    QLineEdit* fin = campo(QStringLiteral("txtProdutoFinal"));
    ini->setText(padTexto(TiraApostrofo(ini->text()), 16));
    fin->setText(padTexto(TiraApostrofo(fin->text()), 16));
    if (ini->text() > fin->text()) {
        DialogService::instance().message(
            this, QStringLiteral("O Código do Item inicial deverá ser menor ou igual a final. Verifique e corrija"),
            MsgIcon::Warning);
        activateWindow();
        fin->setFocus();
        return false;
    }
    return true;
}

// The common path of the four operations. On a bad range nothing runs and the focus stays on the
// final code, where validaFaixa put it; after a run it goes to the import button.
void frmTabQZSItmI::executaOperacao(const std::function<void()>& operacao) {
    if (!validaFaixa()) return;
    executa(kOperacoes, operacao);
    botao(QStringLiteral("cmdIncluir"))->setFocus();
}

void frmTabQZSItmI::importar() {
    executaOperacao([this] {
        const ResultadoImportacaoItens r =
            ImportaItens(campo(QStringLiteral("txtProdutoInicial"))->text(), campo(QStringLiteral("txtProdutoFinal"))->text(),
                         caixa(QStringLiteral("chkNovos"))->isChecked());
        // A run a lost connection stopped was told so already.
        const bool parou = r.itens.interrompida || r.bens.interrompida;
        // The message needs all three conditions. Rows that were read but failed, or a failure
        // before the first row, are not the same as an empty range. With no items and five assets,
        // this message appears and the next does not.
        if (r.itens.lidos == 0 && r.itens.falhas.isEmpty() && !parou)
            DialogService::instance().message(this, QStringLiteral("Não existem registros a importar do Cadastro de Itens"),
                                              MsgIcon::None);
        if (r.bens.lidos == 0 && r.bens.falhas.isEmpty() && !parou)
            DialogService::instance().message(
                this, QStringLiteral("Não existem registros a importar do Cadastro de Itens do Patrimonio"), MsgIcon::None);
    });
}

namespace {
// Applies the same rule as importar() to the three updates: it speaks when the run read nothing,
// recorded no failure and was not interrupted.
void semAtualizacao(QWidget* janela, const ResultadoImportacao& r) {
    if (r.lidos == 0 && r.falhas.isEmpty() && !r.interrompida)
        DialogService::instance().message(janela, QStringLiteral("Não existem registros a atualizar no Cadastro de Itens"),
                                          MsgIcon::None);
}
}  // namespace

// The range is read inside the operation, after validaFaixa has padded both fields, so the update
// receives the 16-character codes. The other two updates work the same way.
void frmTabQZSItmI::atualizaTipo() {
    executaOperacao([this] {
        semAtualizacao(this, AtualizaTipoItens(campo(QStringLiteral("txtProdutoInicial"))->text(),
                                               campo(QStringLiteral("txtProdutoFinal"))->text()));
    });
}

void frmTabQZSItmI::atualizaCodigoBarras() {
    executaOperacao([this] {
        semAtualizacao(this, AtualizaCodigoBarrasItens(campo(QStringLiteral("txtProdutoInicial"))->text(),
                                                       campo(QStringLiteral("txtProdutoFinal"))->text()));
    });
}

void frmTabQZSItmI::atualizaClasseFiscal() {
    executaOperacao([this] {
        semAtualizacao(this, AtualizaClasseFiscalItens(campo(QStringLiteral("txtProdutoInicial"))->text(),
                                                       campo(QStringLiteral("txtProdutoFinal"))->text()));
    });
}

bool frmTabQZSItmI::eventFilter(QObject* watched, QEvent* event) {
    // The event type is tested first, because the cast to QKeyEvent is valid for key events alone.
    // The cast of watched below relies in the same way on the comparison with the two code fields.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
        (watched == campo(QStringLiteral("txtProdutoInicial")) || watched == campo(QStringLiteral("txtProdutoFinal")))) {
        // Host items, and the asset items the host item register does not hold.
        consultaCodigo(this, static_cast<QLineEdit*>(watched), QStringLiteral("Selecione um Código de Item"),
                            QStringLiteral("SELECT ENGAITCD.AITCD_COD_ITEM AS CODIGO, ENGAITCD.AITCD_DESCRICAO AS NOME "
                                           "FROM ENGAITCD UNION ALL SELECT CADITENS.CODIGOITEM AS CODIGO, "
                                           "CADITENS.DESCRICAO AS NOME FROM CADITENS WHERE CADITENS.CODIGOEMP = ? "
                                           "AND NOT EXISTS (SELECT * FROM ENGAITCD WHERE AITCD_COD_ITEM = "
                                           "CADITENS.CODIGOITEM) ORDER BY 1"),
                            {gSessao().gCodigoEmp});
        return true;
    }
    return ImportWindow::eventFilter(watched, event);
}

}  // namespace vexqz
