/*
 * Builds the titles window from one Config: the constructor describes the table, the key links and
 * the fields with their validators, hands it to build(), then adds the options, description panels
 * and buttons around the controls. Validators receive the text by reference, may rewrite it, and
 * answer an empty string to accept or the message to refuse; several are stricter when
 * modoValidacao() is true. The register letter fixed at construction scopes the rows and decides
 * which key belongs to the other register. The three description panels are shared by the
 * validators, carregaRegistro and limpaCampos, which keep them in step with the values shown.
 */
#include "in86/finance/frmMovQZFINTitu.h"

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "in86/accounting/RegrasContabeis.h"
#include "in86/accounting/frmMovQZCTBLanc.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/finance/GeradoresTitulos.h"
#include "in86/finance/RegrasTitulos.h"
#include "in86/frame/JanelaGeradorIN86.h"
#include "in86/stock/RegrasEstoque.h"
#include "in86/frame/In86Window.h"
#include "platform/Database.h"
#include "in86/finance/FinanceTitleGateway.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::ConfigTitulos, in86::DescricaoOperacaoTitulo,
    in86::descriptionPanel, in86::FinanceTitleGateway, in86::JanelaGeradorIN86, in86::kDataInvalida,
    in86::kValorInvalido, in86::LetraRegistroTitulos, in86::MsgChaveOutroRegistro,
    in86::NomeRegistroTitulos, in86::ofereceOpcoes, in86::RegraDataEstoque, in86::RegraTipoOperacao,
    in86::storedNumber, in86::ValorDigitado;

namespace {
// One text for the blank operation date, used by the key link and again by the issue date's
// validator, so both refuse it in the same words.
const QString kOperacaoVazia = u"Informe a data de operação."_s;
}  // namespace

// Any code but "CR" becomes "CP". The letter is computed from the normalised member, which works
// because m_registro is declared before m_letra; swapping the declarations would read an unset
// string.
frmMovQZFINTitu::frmMovQZFINTitu(const QString& registro, QWidget* parent)
    : RegisterWindow(parent), m_registro(registro == u"CR"_s ? u"CR"_s : u"CP"_s),
      m_letra(LetraRegistroTitulos(m_registro)) {
    // The panels are made before the Config is built, since the validators and limpaCampos write
    // to them without a null check.
    m_descParticipante = descriptionPanel(this, u"lblDescriçãoParticipante"_s, 26);
    m_descTipo = descriptionPanel(this, u"lblDescTipoOperação"_s, 26);
    m_descConta = descriptionPanel(this, u"txtDescriçãoConta"_s, 26);
    // Taken once and copied into the scope, the lookups and the key validator, so all of them work
    // on the same company for the life of the window.
    const QString emp = gSessao().gCodigoEmp;
    // Shared by both amount fields. An unreadable text is refused; an accepted one is rewritten
    // with two decimals, so the field shows the value as it was understood.
    auto valorTitulo = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        const auto n = ValorDigitado(v, false);
        if (!n) return kValorInvalido;
        v = n->toDisplay(2);
        return QString();
    };
    // Designated initializers must follow the declaration order of Config and its nested structs,
    // so a new entry goes where its member is declared. The lambdas run after the constructor has
    // ended, so they capture this or copies, not references to locals.
    Config c{
        .windowName = u"frmMovQZFINTitu"_s,
        .title = u"Cadastro de Títulos do "_s + NomeRegistroTitulos(m_registro),
        .table = u"QZFinTitulo"_s,
        // The window's register is part of every read, change and delete; the key alone
        // (without TIPO) is checked against the other register.
        .scopeColumns = {u"CODIGOEMP"_s, u"TIPO"_s},
        .scopeValues = {emp, m_letra},
        .keyChain =
            {
                {.name = u"txtCodParticipante"_s, .label = u"Código do Participante"_s, .column = u"CODPARTICIPANTE"_s,
                 .width = 14, .hint = u"Informe o Código do Participante. F2 - Consulta Participantes"_s,
                 .blankMessage = u"Código inválido, não pode ser brancos"_s,
                 .validator =
                     [this](QString& v) {
                         // Accepts whatever was typed: the name is only shown beside the code.
                         m_descParticipante->setText(RazaoSocialParticipanteIN86(v, QString()).trimmed());
                         return QString();
                     },
                 .lookupTitle = u"Selecione um Código de Participante"_s,
                 .lookupSql = u"SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                              "CODIGOEMP = ? ORDER BY CodParticipante"_s,
                 .lookupParams = {emp}},
                {.name = u"txtDocumento"_s, .label = u"Tipo do Documento"_s, .column = u"TIPODOCUMENTO"_s, .width = 3,
                 .hint = u"Informe o Código do Documento."_s},
                {.name = u"txtNumero"_s, .label = u"Número do Documento"_s, .column = u"NUMERODOCUMENTO"_s,
                 .width = 12, .hint = u"Informe o Número do Documento."_s},
                {.name = u"txtDataOperação"_s, .label = u"Data da Operação"_s, .column = u"DATAOPERACAO"_s,
                 .width = 8, .pad = Pad::None, .hint = u"Informe a data de operação. F2 - Consulta o Calendário."_s,
                 .blankMessage = kOperacaoVazia,
                 .validator = [](QString& v) { return RegraDataEstoque(v, kOperacaoVazia, DataServidor().date()); },
                 .date = true, .wrapLow = u"00000000"_s},
            },
        .keyColumn = u"TIPOOPERACAO"_s,
        .keyWidth = 1,
        .keyLabel = u"Tipo da Operação"_s,
        .keyControlName = u"txtTipoOperação"_s,
        .keyLabelName = u"lblTipoOperação"_s,
        .keyHint = u"Informe o Tipo da Operação conforme opções."_s,
        .blankKeyMessage = u"Informe o Tipo da Operação conforme opções."_s,
        .keyValidator =
            [this, emp](QString& v) {
                // Only the capitals of the list: a small letter is refused as any other.
                v = v.left(1);
                // Written before the rule is checked: a letter off the list blanks the panel,
                // while "R" typed among the payables shows its description and is still refused.
                m_descTipo->setText(DescricaoOperacaoTitulo(v));
                // A letter off the list, or the other register's, is told in a plain box.
                if (const QString m = RegraTipoOperacao(v, m_registro); !m.isEmpty()) {
                    iconeFalha(MsgIcon::None);
                    return m;
                }
                // The key belongs to one register: the other register's row is not touched here.
                QVariantList p{emp};
                // The parameters are positional: company, then participant, document type, number
                // and operation date in keyChain order, then the type. Reordering the chain would
                // change what the gateway compares. TIPO is left out on purpose, so that a row of
                // either register is found.
                for (const KeyField& k : config().keyChain) p << elo(k);
                p << v;
                // No result means the key is free, and this window's own letter means the row can
                // be worked on here. "P" and "R" have each passed the rule in one register only,
                // so it is "C" and "B" that both windows can ask for: a "C" key held with "P" is
                // refused in the receivables, where m_letra is "R". During a write the other row
                // is not displayed, because that would replace what the user has typed.
                const auto r = FinanceTitleGateway::registerOf(gBancoDados(), p);
                if (r && *r != m_letra) {
                    // The other register's row is shown, then refused: no button acts on it.
                    if (!modoValidacao())
                        if (const auto linha = FinanceTitleGateway::titles().read(gBancoDados(), p)) mostraRegistro(*linha);
                    return MsgChaveOutroRegistro(m_registro);
                }
                return QString();
            },
        .fields =
            {
                {.name = u"txtCódigoConta"_s, .label = u"Código da Conta Contábil do Participante"_s,
                 .column = u"CODIGOCONTA"_s, .width = 28, .pad = Pad::Blank,
                 .hint = u"Informe o Código da Conta Contábil do Participante. F2- Consulta Conta Contábil"_s,
                 .validator = [this](QString& v) { return validaConta(v); },
                 .lookupTitle = u"Selecione uma Conta Contábil"_s, .lookupSql = sqlContaAnalitica(),
                 .lookupParams = {emp}},
                {.name = u"txtHistorico"_s, .label = u"Histórico"_s, .column = u"HISTORICO"_s, .width = 50,
                 .freeText = true, .pad = Pad::Blank, .hint = u"Informe o Histórico do Título."_s,
                 .validator =
                     [this](QString& v) {
                         // Brought to exactly 50 characters: a shorter text is padded with blanks
                         // and a longer one is cut. The blank test therefore has to trim, since
                         // the padded text is never empty.
                         v = TiraApostrofo(v).leftJustified(50, u' ', true);
                         if (!v.trimmed().isEmpty()) return QString();
                         return modoValidacao() ? u"Histórico inválido, não pode estar em branco"_s
                                                : u"Histórico inválido, não pode ser brancos"_s;
                     },
                 .span = 3},
                {.name = u"txtEmissão"_s, .label = u"Emissão"_s, .column = u"DATAEMISSAO"_s, .kind = Kind::Date,
                 .width = 8, .hint = u"Informe a data de emissão do Título. F2 - Consulta o Calendário."_s,
                 .validator =
                     [this](QString& v) {
                         // The operation date belongs to the key, so it is read and checked again
                         // here before the two dates are compared. The rule takes its text by
                         // reference, and the local copy keeps any rewriting out of the key field.
                         QString operacao = valor(u"txtDataOperação"_s);
                         if (const QString m = RegraDataEstoque(operacao, kOperacaoVazia, DataServidor().date());
                             !m.isEmpty())
                             return m;
                         // The same day passes: issue on the 10th with operation on the 10th is
                         // accepted, with operation on the 9th it is refused.
                         if (in86::typedDate(operacao.trimmed()) < in86::typedDate(v.trimmed()))
                             return u"Data de Operação não pode ser menor que a data de Emissão do Documento. Verifique "
                                    "e corrija."_s;
                         // The limit is the server's day, not the workstation's; an issue date of
                         // today passes.
                         if (in86::typedDate(v.trimmed()) > DataServidor().date())
                             return u"Data não pode ser a futuro. Verifique e corrija."_s;
                         return QString();
                     },
                 .calendar = true, .blankMessage = kDataInvalida, .invalidMessage = kDataInvalida},
                {.name = u"txtVencimento"_s, .label = u"Vencimento"_s, .column = u"DATAVENCIMENTO"_s,
                 .kind = Kind::Date, .width = 8,
                 .hint = u"Informe a data de vencimento do Título. F2 - Consulta o Calendário."_s,
                 .validator =
                     [this](QString& v) {
                         // An unreadable issue date has to be refused first: an invalid QDate
                         // sorts before every valid one, so the comparison below would let any due
                         // date through.
                         const QDate emissao = in86::typedDate(valor(u"txtEmissão"_s).trimmed());
                         if (!emissao.isValid()) return kDataInvalida;
                         // A title due on its issue day is accepted.
                         if (in86::typedDate(v.trimmed()) < emissao)
                             return u"Data de Vencimento menor a Data de Emissão. Verifique e corrija."_s;
                         return QString();
                     },
                 .calendar = true, .blankMessage = kDataInvalida, .invalidMessage = kDataInvalida},
                storedNumber({.name = u"txtValorTitulo"_s, .label = u"Valor Original do Título"_s, .width = 23,
                              .hint = u"Informe o valor original do título."_s, .validator = valorTitulo},
                             u"VALORORIGINAL"_s, Kind::Amount),
                storedNumber({.name = u"txtValorLiqTitulo"_s, .label = u"Valor Líquido"_s, .width = 23,
                              .hint = u"Informe o valor de liquido no caso de Pagamento ou Recebimento."_s,
                              .validator = valorTitulo},
                             u"VALOROPERACAO"_s, Kind::Amount),
                {.name = u"txtNúmeroArq"_s, .label = u"Número de Arquivamento"_s, .column = u"NUMEROARQUIVO"_s,
                 .width = 12, .pad = Pad::Blank,
                 .hint = u"Informe o Número de Arquivamento, para identificação do documento lastredor da operação."_s,
                 .validator =
                     [this](QString& v) {
                         // Refused on Enter; a write stores it blank when it was never confirmed.
                         if (v.trimmed().isEmpty() && !modoValidacao()) return u"Código inválido, não pode ser brancos"_s;
                         return QString();
                     },
                 .next = u"@botao"_s},
            },
        .hintIncluir = u"Incluir um novo Título no cadastro"_s,
        .hintAlterar = u"Alterar os dados de um Título no cadastro"_s,
        .hintExcluir = u"Excluir um Título no cadastro"_s,
        .buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true, .importBeforeGenerate = true},
        .previousCaption = u"&Anterior"_s,
        .wrapLow = u" "_s,
        .wrapHigh = u"Z"_s,
    };
    // The defaults are applied to c before build() receives it.
    in86RegisterDefaults(c);
    // The steps that use campoChave(), layoutCampos() and controle() come after this call. Rows
    // follow the Config: the four key links are 0 to 3, the operation type 4 and the account 5.
    // The description panels are placed by these numbers, so a link or field inserted earlier
    // means changing them too.
    build(c);
    // The four letters are offered in both registers; the key validator is what refuses "R" among
    // the payables and "P" among the receivables.
    ofereceOpcoes(campoChave(), {u"C"_s, u"P"_s, u"R"_s, u"B"_s});
    // The register, where the import chooser looks for it.
    auto* tipo = new QLabel(m_registro, this);
    tipo->setObjectName(u"lblTipo"_s);
    tipo->hide();
    // Each description right after its field: the wide history line below would otherwise push
    // them to slivers at the window's edge.
    for (const auto& [linha, descricao] : {std::pair{0, m_descParticipante}, {4, m_descTipo}, {5, m_descConta}})
        in86::placeBesideRow(layoutCampos(), linha, descricao);
    // Widths are counted in digits of the current font, with a little room over the field's
    // length: 30 for the 28 characters of the account, 24 for the 23 of an amount.
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    controle(u"txtCódigoConta"_s)->setMaximumWidth(w * 30);
    for (const char* n : {"txtValorTitulo", "txtValorLiqTitulo"}) {
        auto* e = qobject_cast<QLineEdit*>(controle(QString::fromUtf8(n)));
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(w * 24);
    }
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // A local copy, captured by value, lets the callback make the generator window for this
    // register without reaching back into this object.
    const QString r = m_registro;
    adicionaImportacaoGeracao(this, imp, ger, [r] { return new JanelaGeradorIN86(ConfigTitulos(r)); });
    // Called once the panels and fields exist, so the window opens with empty descriptions and
    // zero amounts.
    limpaCampos();
    resize(860, 520);
}

QString frmMovQZFINTitu::validaConta(QString& v) {
    // Padded or cut to 28 characters, the same form descreveConta uses for its search.
    v = TiraApostrofo(v).leftJustified(28, u' ', true);
    if (v.trimmed().isEmpty()) {
        m_descConta->clear();
        // Accepted on Enter; a write asks for it.
        return modoValidacao() ? u"Conta Contábil inválida, não pode estar em branco"_s : QString();
    }
    // The result is not tested: an account that is not found leaves the panel blank and is still
    // accepted.
    descreveConta(v);
    return QString();
}

void frmMovQZFINTitu::descreveConta(const QString& conta) {
    // Cleared before the search, so a blank or unknown account never keeps the description of the
    // previous one.
    m_descConta->clear();
    if (conta.trimmed().isEmpty()) return;
    // Only accounts with TIPOCONTA 'A' are described. The padding is repeated here because
    // carregaRegistro passes the column's value as it was read.
    const auto r = gBancoDados().first(
        u"SELECT Descricao FROM QZPlanoContas WHERE CODIGOEMP = ? AND CODIGOCONTA = ? AND TIPOCONTA = 'A'"_s,
        {gSessao().gCodigoEmp, conta.leftJustified(28, u' ', true)});
    if (r) m_descConta->setText(r->value(0).toString().trimmed());
}

// The fields are the frame's; what stays here is no column's value: the server's day where a
// stored date is none (the operation date is a link of the key), and the descriptions.
void frmMovQZFINTitu::carregaRegistro(const QSqlRecord& r) {
    // The frame fills the fields first; the date check below reads them back, so it cannot come
    // earlier.
    RegisterWindow::carregaRegistro(r);
    // A stored date that is no date shows the server's day.
    for (const char* n : {"txtDataOperação", "txtEmissão", "txtVencimento"}) {
        // Two of these names hold accented letters, so they are decoded as UTF-8; read as Latin-1
        // they would not match the control names.
        const QString nome = QString::fromUtf8(n);
        if (!in86::typedDate(valor(nome).trimmed()).isValid()) setValor(nome, DataServidor().date().toString(u"ddMMyyyy"_s));
    }
    // The descriptions are taken from the record itself, as the validators that normally set them
    // belong to typed entry.
    m_descTipo->setText(DescricaoOperacaoTitulo(r.value(u"TIPOOPERACAO"_s).toString()));
    m_descParticipante->setText(
        RazaoSocialParticipanteIN86(r.value(u"CODPARTICIPANTE"_s).toString(), QString()).trimmed());
    descreveConta(r.value(u"CODIGOCONTA"_s).toString());
}

void frmMovQZFINTitu::vaiParaChave() {
    desabilitaManutencao();
    controle(u"txtCodParticipante"_s)->setFocus();
}

void frmMovQZFINTitu::limpaCampos() {
    // The frame clears first; the zeros set below would otherwise be wiped. The panels are no
    // Config fields, so they are emptied here.
    RegisterWindow::limpaCampos();
    m_descParticipante->clear();
    m_descTipo->clear();
    m_descConta->clear();
    setValor(u"txtValorTitulo"_s, u"0"_s);
    setValor(u"txtValorLiqTitulo"_s, u"0"_s);
}

}  // namespace vexqz
