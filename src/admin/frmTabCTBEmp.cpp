/*
 * Describes the company register to its base window: the constructor fills a Config with key,
 * texts and fields, and the base builds the controls and calls back for loading, checking, writing
 * and deleting. Loading a row normalises some values and keeps a copy of the logged ones. After a
 * change that copy is compared with the screen; differences go to the company log, and the session
 * is refreshed if the row is the company logged in to. The partner check stores the partner's
 * country in m_pais, and the CNPJ check reads it there.
 */
#include "admin/frmTabCTBEmp.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "admin/BlankTextField.h"
#include "admin/CompanyGateway.h"
#include "admin/CompanySubWindow.h"
#include "admin/LogEmpresa.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "admin/frmTabPContabil.h"
#include "admin/frmTabPTributo.h"
#include "common/Consultas.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "platform/Database.h"
#include "shell/Rights.h"
#include "tools/frmBuscaCEP.h"
#include "tools/frmBuscaCFT.h"
#include "tools/frmGridLog.h"
#include "frame/FieldControls.h"
#include "platform/MaskedEdit.h"
#include "platform/Keys.h"

namespace vexqz {

namespace {
const QString kMsgCodigo = QStringLiteral("Código inválido, deve ser > 0 e < 100");
const QString kHintTel = QStringLiteral("Número do Telefone para contato com a Empresa");
const QString kHintRamal =
    QStringLiteral("Número do Ramal do Telefone para contato com a Empresa (até 4 caracteres)");
const QString kHintFax = QStringLiteral("Número do Telefone da Empresa usado para FAX");
const QString kHintRamalFax = QStringLiteral("Número do Ramal do Telefone de FAX da Empresa (até 4 caracteres)");

// Logged values: field, operation, login-state variable.
struct Registrado {
    const char* campo;
    const char* operacao;
    // Pointer to the session member that mirrors the field, or null when the session holds no
    // copy; registraAlteracoes tests it before writing through it.
    QString Session::*variavel;
};
// One row here is enough to have a field copied on load, compared after a change and logged under
// its operation code. The names must match those given in the constructor, accents included, and
// are UTF-8 literals, so both loops convert them with fromUtf8.
const Registrado kRegistrados[] = {
    {"txtCGC", "ALTCGC", nullptr},
    {"txtIES", "ALTIES", nullptr},
    {"txtMuni", "ALTMUNI", nullptr},
    {"txtTipoEmpresaInicial", "ALTTIPOEMP", &Session::gTipoEmpresa},
    {"txtCódigoEmpresaInicial", "ALTCodigoEmp", &Session::gCodigoEmpresa},
    {"txtMoeda", "ALTMOEDA", &Session::gMoedaPadrao},
    {"txtEndCobrança", "ALTENDCOB", &Session::gEndCobranca},
    {"txtEndPgto", "ALTENDPGTO", &Session::gEndPagamento},
};
}  // namespace

frmTabCTBEmp::frmTabCTBEmp(QWidget* parent) : AddressWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabCTBEmp");
    c.title = QStringLiteral("Cadastro de Empresas");
    c.table = QStringLiteral("EMPRESA");
    c.keyColumn = QStringLiteral("Codigo");
    c.keyWidth = 2;
    c.keyPad = Pad::Zero;
    c.keyLabel = QStringLiteral("Código da Empresa - Razão Social");
    c.keyHint = QStringLiteral("Informe o Código da Empresa (de 01 a 99). F2 - Consulta Empresas");
    c.blankKeyMessage = kMsgCodigo;
    // Exactly two digits other than 00 pass: "07" is accepted, "7" and "A1" are refused. An empty
    // return means accepted, as in the other validators here.
    c.keyValidator = [](QString& k) {
        const bool ok = k.size() == 2 && numerico(k) && k != QLatin1String("00");
        return ok ? QString() : kMsgCodigo;
    };
    c.keyLookupTitle = QStringLiteral("Selecione um Código");
    c.keyLookupSql = QStringLiteral("SELECT Codigo, Nome FROM Empresa ORDER BY Codigo");
    c.hintIncluir = QStringLiteral("Incluir uma nova Empresa no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de uma Empresa no cadastro, as alterações serão registradas.");
    c.hintExcluir = QStringLiteral("Excluir os dados de uma Empresa do cadastro");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.wrapLow = QStringLiteral("00");
    c.wrapHigh = QStringLiteral("ZZ");
    c.deleteRefusedMessage = QStringLiteral("Empresa não pode ser excluída, há registros associados a ela");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    auto livre = [](const char* name, const char* label, const char* column, int width, const char* hint, int row,
                     int col, int span = 1) {
        Field f = blankTextField(name, label, column, width, hint, row, col, span);
        f.freeText = true;
        return f;
    };
    auto mascarado = [](const char* name, const char* label, const char* column, const QString& mask, int width,
                        const QString& hint, int row, int col) {
        Field f;
        f.name = QString::fromUtf8(name);
        f.label = QString::fromUtf8(label);
        f.column = QString::fromUtf8(column);
        f.kind = Kind::Masked;
        f.mask = mask;
        f.width = width;
        f.hint = hint;
        f.pad = Pad::Zero;
        f.row = row;
        f.col = col;
        return f;
    };

    QVector<Field> fs;
    Field nome = livre("txtNome", "", "Nome", 55,
                       "Nome da Empresa (até 55 caracteres). Para exibição e impressão.", 0, 1, 2);
    fs << nome;
    Field abrev = livre("txtNomeAbrev", "Nome Abreviado", "NomeAbrev", 20,
                        "Nome da abreviado da Empresa (até 20 caracteres). Para exibição e impressão.", 1, 0);
    abrev.next = QStringLiteral("txtCEP");
    fs << abrev;
    Field cep = mascarado("txtCEP", "CEP", "CEP", kPostalCodeMask, 8,
                          QStringLiteral("CEP da Empresa (até 8 dígitos). F2 - Consulta"), 1, 1);
    cep.validator = [this](QString& v) { return validaCep(v); };
    cep.next = QStringLiteral("txtEndereço");
    fs << cep;
    fs << livre("txtEndereço", "Endereço", "Endereco", 50, "Endereço da Empresa (até 50 caracteres)", 2, 0, 2);
    fs << livre("txtBairro", "Bairro", "Bairro", 30, "Bairro da Empresa (até 30 caracteres)", 3, 0);
    fs << livre("txtCidade", "Cidade", "Cidade", 30, "Cidade da Empresa (até 30 caracteres)", 3, 1);
    Field uf = blankTextField("txtEstado", "Estado", "Estado", 2, "Informe o Estado da Empresa", 3, 2);
    uf.kind = Kind::Combo;
    uf.validateOnClick = true;
    uf.validator = [this](QString& v) { return validaEstado(v); };
    uf.next = QStringLiteral("txtTelefone_1");
    fs << uf;
    fs << mascarado("txtTelefone_1", "Telefone (1)", "TELEFONE1", AddressWindow::kPhoneMask, 10, kHintTel, 4, 0);
    Field r1 = blankTextField("txtRamal_1", "Ramal", "RAMAL1", 4, "", 4, 1);
    r1.hint = kHintRamal;
    r1.pad = Pad::Zero;
    r1.digitsOnly = true;
    fs << r1;
    fs << mascarado("txtTelefone_2", "Telefone (2)", "TELEFONE2", AddressWindow::kPhoneMask, 10, kHintTel, 5, 0);
    // The extensions are copies: r2 and rf1 start from r1, rf2 from rf1, and then only name,
    // column, row and, for fax, the hint change. Width 4, zero padding and digits only are thus
    // set once, in r1, and a change there reaches all four.
    Field r2 = r1;
    r2.name = QStringLiteral("txtRamal_2");
    r2.column = QStringLiteral("RAMAL2");
    r2.row = 5;
    fs << r2;
    fs << mascarado("txtFax_1", "Fax (1)", "FAX1", AddressWindow::kPhoneMask, 10, kHintFax, 6, 0);
    Field rf1 = r1;
    rf1.name = QStringLiteral("txtRamal_Fax_1");
    rf1.column = QStringLiteral("RAMALFAX1");
    rf1.hint = kHintRamalFax;
    rf1.row = 6;
    fs << rf1;
    fs << mascarado("txtFax_2", "Fax (2)", "FAX2", AddressWindow::kPhoneMask, 10, kHintFax, 7, 0);
    Field rf2 = rf1;
    rf2.name = QStringLiteral("txtRamal_Fax_2");
    rf2.column = QStringLiteral("RAMALFAX2");
    rf2.row = 7;
    fs << rf2;
    Field cgc = mascarado("txtCGC", "CNPJ", "CGC", kMascaraCnpj, 14,
                          QStringLiteral("CNPJ da Empresa"), 8, 0);
    cgc.validator = [this](QString& v) { return validaCnpj(v); };
    fs << cgc;
    fs << blankTextField("txtIES", "Inscrição Estadual", "IES", 20, "Número da Inscrição Estadual da Empresa", 8, 1);
    fs << blankTextField("txtMuni", "Inscrição Municipal", "INSCMUNI", 20,
                         "Informe o número da Inscrição Municipal da Empresa.", 8, 2);
    fs << livre("txtEMail", "E-Mail", "EMAIL", 60, "Informe o endereço de EMail da Empresa (opcional).", 9, 0, 2);
    Field moeda = blankTextField("txtMoeda", "Moeda", "MOEDAPADRAO", 5,
                                 "Informe a sigla da moeda a ser usada como padrão do sistema, F2 - Consulta Moedas.", 10, 0);
    moeda.lookupTitle = QStringLiteral("Selecione uma Moeda");
    moeda.lookupSql = QStringLiteral(
        "SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ");
    // Normalises before it looks up: apostrophes go, then the code is filled with blanks to 5, so
    // "R$" is searched and kept as "R$" plus three blanks. The parameter is a reference, so the
    // caller receives that form too. carregaRegistro pads the loaded value the same way, which
    // keeps an unchanged code equal to its copy.
    moeda.validator = [](QString& v) {
        if (v.trimmed().isEmpty()) return QStringLiteral("Moeda inválida. Não pode estar em branco.");
        v = brancos(tiraApostrofo(v), 5);
        return MoedaCadastrada(v) ? QString() : QStringLiteral("Moeda não cadastrada. Verifique e corrija");
    };
    fs << moeda;
    // Shared by the collection and payment address codes. Blank is refused rather than taken as
    // the main address; for that the user gives 00, which is also the value the window starts
    // with.
    auto endereco = [](QString& v) {
        if (v.trimmed().isEmpty())
            return QStringLiteral("Código não pode ser brancos, informe um código ou 00 para endereço principal");
        v = brancos(tiraApostrofo(v), 2);
        return QString();
    };
    Field cob = blankTextField("txtEndCobrança", "End. Cobrança", "ENDCOBRANCA", 2, "Código do endereço padrão de Cobrança",
                               10, 1);
    cob.validator = endereco;
    fs << cob;
    Field pgto = blankTextField("txtEndPgto", "End. Pgto.", "ENDPAGAMENTO", 2,
                                "Código do endereço padrão para Pagamentos", 10, 2);
    pgto.validator = endereco;
    fs << pgto;
    Field tipo = blankTextField("txtTipoEmpresaInicial", "Cadastro da Empresa (Tipo/Código)", "TipoEmpresa", 1,
                                "Informe o Tipo C-Cliente, F-Fornecedor, T-Transportadora, R-Representante ou O-Outros que "
                                "representa a Empresa",
                                11, 0);
    tipo.kind = Kind::Combo;
    // validaTipo holds the same five letters in a list of its own; a letter added only here could
    // be picked but would be refused there.
    tipo.items = QStringList{QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("R"),
                             QStringLiteral("O")};
    tipo.pad = Pad::None;
    tipo.validator = [this](QString& v) { return validaTipo(v); };
    fs << tipo;
    Field parc = blankTextField("txtCódigoEmpresaInicial", "", "CodigoEmpresa", 5,
                                "Informe o Código que representa a Empresa. F2- Consulta Empresa.", 11, 1);
    parc.pad = Pad::Zero;
    parc.digitsOnly = true;
    parc.validator = [this](QString& v) { return validaParceiro(v); };
    parc.next = QStringLiteral("@botao");
    fs << parc;
    Field kru;
    kru.name = QStringLiteral("chkUsaKru");
    kru.label = QStringLiteral("Sistema Integrado");
    kru.column = QStringLiteral("USAKRU");
    kru.kind = Kind::Check;
    kru.hint = QStringLiteral("Marque quando a Empresa usa o sistema integrado de gestão");
    kru.row = 12;
    kru.col = 0;
    fs << kru;

    c.fields = fs;
    // The controls exist only from here on: everything below finds them by name, sets their values
    // or moves them in the layout, so it has to stay after build.
    build(c);

    // The currency stands in its frame "Informação Padrão"; its controls keep their place in
    // the tab chain.
    auto* padrao = new QGroupBox(QStringLiteral("Informação Padrão"), this);
    padrao->setObjectName(QStringLiteral("fraPadrao"));
    auto* dentroPadrao = new QHBoxLayout(padrao);
    QWidget* daMoeda[] = {findChild<QLabel*>(QStringLiteral("lblMoeda")), controle(QStringLiteral("txtMoeda"))};
    for (QWidget* w : daMoeda) {
        // Label and control leave the window's grid before they enter the frame's layout, which
        // also makes the frame their parent.
        layoutCampos()->removeWidget(w);
        dentroPadrao->addWidget(w);
    }
    layoutCampos()->addWidget(padrao, 10, 0, 1, 2);

    m_nomeCadastro = newDescriptionLabel(this, QStringLiteral("lblNomeCadastro"), 0);
    m_nomeCadastro->setMinimumWidth(260);
    layoutCampos()->addWidget(m_nomeCadastro, 11, 4, 1, 2);

    // Starting values that limpaCampos sets again after each clear; the two places must agree, or
    // the window would look different when opened and when cleared.
    setValor(QStringLiteral("txtEndCobrança"), QStringLiteral("00"));
    setValor(QStringLiteral("txtEndPgto"), QStringLiteral("00"));
    setValor(QStringLiteral("txtCódigoEmpresaInicial"), QStringLiteral("00000"));

    auto* log = novoBotao(QStringLiteral("cmdLog"), QStringLiteral("&Reg. de Alteração"));
    auto* trib = novoBotao(QStringLiteral("cmdTributos"), QStringLiteral("Informações de &Tributação"));
    auto* cont = novoBotao(QStringLiteral("cmdDadosContabil"), QStringLiteral("Informação &Contábil"));
    adicionaBotaoManutencao(trib);
    adicionaBotaoManutencao(cont);
    connect(log, &QPushButton::clicked, this, [this] { abreLog(); });
    connect(trib, &QPushButton::clicked, this, [this] { abreTributos(); });
    connect(cont, &QPushButton::clicked, this, [this] { abreDadosContabil(); });

    // The state list.
    auto* estados = qobject_cast<QComboBox*>(controle(QStringLiteral("txtEstado")));
    try {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO "));
        while (q.next()) estados->addItem(q.value(0).toString());
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
    // Filling the list clears it first, the text with it: a new company's state starts blank and
    // stays so until the user gives one.
    estados->setCurrentIndex(-1);
    // Qt makes the first item added to an empty combo current, so without the reset the window
    // would open on the first state of the sorted list, and a new company could be written with a
    // state no one chose.
    estados->setEditText({});
}

// ---------------------------------------------------------------- validators

QString frmTabCTBEmp::validaCep(QString& v) {
    // The flag passed on is true only when no mode is set and the include button is enabled; a
    // check made inside a mode passes false, whatever the button's state.
    return validaCepEndereco(v, modo().isEmpty() && botao(QStringLiteral("cmdIncluir"))->isEnabled());
}

QString frmTabCTBEmp::validaEstado(QString& v) { return validaEstadoEndereco(v); }

// Rewrites the value as 14 digits before judging it: "12345" becomes "00000000012345" and an empty
// field fourteen zeros. Fourteen zeros satisfy the modulo 11 check digits, hence their own test.
// The number is judged only when m_pais is BR, as left by the last validaParceiro; for another
// country, or while m_pais is blank, the normalised value is accepted as it is.
QString frmTabCTBEmp::validaCnpj(QString& v) {
    v = zeros(NormalizaCnpj(tiraApostrofo(v)), 14);
    if (m_pais == QLatin1String("BR") && (!cnpjValido(v) || v == QString(14, QLatin1Char('0'))))
        return QStringLiteral("CNPJ inválido");
    return {};
}

// Runs from the cheapest test to the one that needs the database: blank, then the list, then the
// user's right to the type. The comparison is exact, so a lower-case c is refused.
QString frmTabCTBEmp::validaTipo(QString& v) {
    if (v.isEmpty()) return QStringLiteral("Tipo da Empresa inválido, não pode estar em branco");
    static const QStringList tipos{QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("R"),
                                   QStringLiteral("O")};
    if (!tipos.contains(v))
        return QStringLiteral("Tipo da Empresa inválido, deve ser C-Cliente, F-Fornecedor, T-Transportadora, "
                              "R-Representante ou O-Outros ");
    bool permite = false;
    try {
        permite = PermiteTipoEmpresa(gBancoDados(), gSessao().gMatricula, v);
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!permite) {
        // The refusal stops a write, but on Enter the user still moves on to the code.
        redirecionaFoco(modo().isEmpty() ? QStringLiteral("txtCódigoEmpresaInicial") : QStringLiteral("txtTipoEmpresaInicial"));
        return QStringLiteral("Não possui permissão para efetuar operações para este tipo de empresa");
    }
    return {};
}

// Looks the partner up by the pair of type and code. Name and country are cleared first, so a
// refused code never leaves those of the previous partner on screen or in m_pais. The code is
// brought to five digits, "42" to "00042", and the type is written back to its combo at one
// character, so the fields show the key that was searched.
QString frmTabCTBEmp::validaParceiro(QString& v) {
    m_nomeCadastro->clear();
    m_pais.clear();
    if (!numerico(v)) return QStringLiteral("Código inválido, deve ser numérico e entre 1 e 99999, inclusive.");
    const QString tipo = brancos(valor(QStringLiteral("txtTipoEmpresaInicial")), 1);
    setValor(QStringLiteral("txtTipoEmpresaInicial"), tipo);
    v = zeros(tiraApostrofo(v).trimmed(), 5);
    std::optional<QSqlRecord> rec;
    try {
        rec = gBancoDados().first(QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                                                 "AEMPR_PAIS FROM SUPAEMPR WHERE AEMPR_TIPO = ? AND AEMPR_CODIGO = ?"),
                                  {tipo, v});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!rec) return QStringLiteral("Empresa não cadastrada. Verifique e corrija");
    // Values are read by position in the SELECT list: 2 is the name, 3 the status, 4 the country.
    // Name and country are set before the status is judged, so they show for an inactive partner
    // too, which is warned about but accepted.
    m_nomeCadastro->setText(rec->value(2).toString().trimmed());
    m_pais = rec->value(4).toString();
    bool falhou = false;
    if (StatusInativo(rec->value(3).toString(), &falhou))
        DialogService::instance().message(this, QStringLiteral("Atenção, Empresa Inativa."), MsgIcon::Warning);
    // Told by its box: the code stays refused, so nothing is written on an unknown status.
    if (falhou) return kRefusalTold;
    return {};
}

// Goes through the fields in the order of the screen and stops at the first failure, so the user
// gets one message at a time. Fields with a validator go through validaEmModo; the required plain
// texts, which have none, are tested for content by exigePreenchido. True is returned only when
// nothing failed.
bool frmTabCTBEmp::validacaoPreGravacao() {
    preparaGravacao();
    if (!validaEmModo(QStringLiteral("txtCódigo"))) return false;
    if (!exigePreenchido(*this, QStringLiteral("txtNome"), 55, QStringLiteral("Nome inválido, não pode estar em branco")))
        return false;
    if (!exigePreenchido(*this, QStringLiteral("txtNomeAbrev"), 20,
                         QStringLiteral("Nome abreviado inválido, não pode estar em branco")))
        return false;
    if (!validaEmModo(QStringLiteral("txtCEP"))) return false;
    if (!exigePreenchido(*this, QStringLiteral("txtEndereço"), 50, QStringLiteral("Endereço inválido, não pode estar em branco")) ||
        !exigePreenchido(*this, QStringLiteral("txtBairro"), 30, QStringLiteral("Bairro inválido, não pode estar em branco")) ||
        !exigePreenchido(*this, QStringLiteral("txtCidade"), 30, QStringLiteral("Cidade inválida, não pode estar em branco")))
        return false;
    if (!validaEmModo(QStringLiteral("txtEstado")) || !validaEmModo(QStringLiteral("txtCGC"))) return false;
    // Either registration may be blank, but not both. The rule spans two fields, so it stands here
    // and not in a validator, and message and focus are given by hand.
    if (valor(QStringLiteral("txtIES")).trimmed().isEmpty() && valor(QStringLiteral("txtMuni")).trimmed().isEmpty()) {
        DialogService::instance().message(
            this,
            QStringLiteral("Inscrição Estadual e Inscrição Municipal da Empresa não podem estar em branco ao mesmo "
                           "tempo. Uma das duas deve estar preenchida."),
            MsgIcon::Warning);
        controle(QStringLiteral("txtIES"))->setFocus();
        return false;
    }
    // The type comes before the code because validaParceiro reads the type from its control to
    // find the partner; a bad type is then told as such and not as an unknown partner.
    for (const char* n : {"txtMoeda", "txtEndCobrança", "txtEndPgto", "txtTipoEmpresaInicial", "txtCódigoEmpresaInicial"})
        if (!validaEmModo(QString::fromUtf8(n))) return false;
    return true;
}

// ---------------------------------------------------------------- loader, clear

void frmTabCTBEmp::limpaCampos() {
    // The integration flag outlives a clear: it is read before the base empties the fields and put
    // back after. The name label and m_pais are not in the field list, so they are cleared here by
    // hand.
    const QString kru = valor(QStringLiteral("chkUsaKru"));
    RegisterWindow::limpaCampos();
    setValor(QStringLiteral("chkUsaKru"), kru);
    setValor(QStringLiteral("txtEndCobrança"), QStringLiteral("00"));
    setValor(QStringLiteral("txtEndPgto"), QStringLiteral("00"));
    setValor(QStringLiteral("txtCódigoEmpresaInicial"), QStringLiteral("00000"));
    m_nomeCadastro->clear();
    m_pais.clear();
}

// Order matters here: clear, let the base fill the fields, bring some values to the form the
// validators give, copy them, and only then check the partner. A copy taken before the normalising
// could differ from an unchanged field after validation, and a write would log a change nobody
// made.
void frmTabCTBEmp::carregaRegistro(const QSqlRecord& record) {
    limpaCampos();
    RegisterWindow::carregaRegistro(record);
    setValor(QStringLiteral("txtCGC"), zeros(record.value(QStringLiteral("CGC")).toString(), 14));
    // Anything but S, a null column included, is shown as N, so the flag has two states only.
    setValor(QStringLiteral("chkUsaKru"), record.value(QStringLiteral("USAKRU")).toString() == QLatin1String("S")
                                              ? QStringLiteral("S")
                                              : QStringLiteral("N"));
    // The column may be narrower than the currency code's 5 (a server then drops the
    // blanks): the loaded value takes the stored form, so an unchanged code logs nothing.
    setValor(QStringLiteral("txtMoeda"), brancos(record.value(QStringLiteral("MOEDAPADRAO")).toString(), 5));
    // The copy is taken from the controls and not from the record, because registraAlteracoes
    // compares it with the controls again.
    m_carregados.clear();
    for (const Registrado& r : kRegistrados) {
        const QString n = QString::fromUtf8(r.campo);
        m_carregados.insert(n, valor(n));
    }
    m_usaKruCarregado = valor(QStringLiteral("chkUsaKru"));
    // Puts up a name at once; the partner check below clears it and reads it again together with
    // the country. When that check is skipped this name stays and m_pais is blank.
    m_nomeCadastro->setText(NomeEmpresaPorTipo(valor(QStringLiteral("txtTipoEmpresaInicial")),
                                               valor(QStringLiteral("txtCódigoEmpresaInicial")), QStringLiteral("R")));
    m_pais.clear();
    // A type no item carries names no company: the write tells the type, not the showing of the row.
    if (const auto* tipo = qobject_cast<QComboBox*>(controle(QStringLiteral("txtTipoEmpresaInicial")));
        !tipo || listItem(tipo) >= 0)
        validaEmModo(QStringLiteral("txtCódigoEmpresaInicial"));
}

// ---------------------------------------------------------------- writes

void frmTabCTBEmp::depoisGravar(bool inclusao) {
    // A new company has no earlier values to compare, so nothing is logged and the user is led on
    // to the accounting information.
    if (inclusao) {
        abreDadosContabil();
        return;
    }
    registraAlteracoes();
}

// Compares the screen with the copy made by carregaRegistro. For a currency changed from "US$" to
// "R$", one ALTMOEDA entry is written with the new value followed by the old, and if the row is
// the company logged in to, gMoedaPadrao takes the new code, so the running session follows
// without a new login.
void frmTabCTBEmp::registraAlteracoes() {
    const QString empresa = chave();
    Session& s = gSessao();
    const bool login = empresa == s.gCodigoEmp;
    if (login) {
        s.gNomeEmpresa = valor(QStringLiteral("txtNome"));
        s.gNomeAbrev = valor(QStringLiteral("txtNomeAbrev")).trimmed();
    }
    for (const Registrado& r : kRegistrados) {
        const QString n = QString::fromUtf8(r.campo);
        if (!m_carregados.contains(n)) continue;
        const QString novo = valor(n);
        if (novo == m_carregados.value(n)) continue;
        GravaLogEmpresa(this, empresa, QString::fromUtf8(r.operacao), novo, m_carregados.value(n));
        if (login && r.variavel) s.*(r.variavel) = novo;
    }
    const QString kru = valor(QStringLiteral("chkUsaKru"));
    // The flag is not in kRegistrados and needs its own guard: m_usaKruCarregado starts as N even
    // when no row was loaded, so an empty copy has to rule the comparison out.
    if (!m_carregados.isEmpty() && kru != m_usaKruCarregado) {
        GravaLogEmpresa(this, empresa, QStringLiteral("ALTUSAKRU"), kru, m_usaKruCarregado);
        if (login) s.gUsaKru = kru;
    }
}

void frmTabCTBEmp::executaExclusao() { CompanyGateway::remove(gBancoDados(), chave()); }

// ---------------------------------------------------------------- related windows, F2

void frmTabCTBEmp::abreDadosContabil() { abreSubJanela(this, new frmTabPContabil(this)); }
void frmTabCTBEmp::abreTributos() { abreSubJanela(this, new frmTabPTributo(this)); }

// Title and SQL travel through the session, not as arguments, so both have to be set before the
// grid is opened. The one placeholder takes the company code on screen.
void frmTabCTBEmp::abreLog() {
    gSessao().gTituloConsulta = QStringLiteral("Log de Alterações no Cadastro da Empresa");
    gSessao().gSQLConsulta = QStringLiteral(
        "SELECT Datalog, Operacao, Original, Novo, CodigoMatricula FROM LOGEMPRESA WHERE CodigoEmp = ? ");
    frmGridLog::consulta(this, {chave()});
}

// Answers F2 for the fields that need more than a fixed lookup; true means handled, false leaves
// the key to the caller. Names arrive in capitals, accents included, as TXTCÓDIGOEMPRESAINICIAL
// shows. The currency and the key are absent because their lookups are given in the Config.
bool frmTabCTBEmp::consultaF2(const QString& upperName) {
    if (upperName == QStringLiteral("TXTCIDADE")) {
        QString sql = QStringLiteral("SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI");
        QVariantList params;
        const QString uf = valor(QStringLiteral("txtEstado")).trimmed();
        // With a state chosen the list holds its cities only; with none it holds all, sorted by
        // state and then city, since ORDER BY 2,1 puts the second column first. Condition and
        // parameter are added together to keep placeholders and values equal in number.
        if (!uf.isEmpty()) {
            sql += QStringLiteral(" WHERE UNIDADE_FEDERACAO = ? ");
            params << uf;
        }
        sql += QStringLiteral(" ORDER BY 2,1 ");
        consultaCodigo(this, qobject_cast<QLineEdit*>(controle(QStringLiteral("txtCidade"))),
                            QStringLiteral("Selecione uma Cidade"), sql, params);
        return true;
    }
    if (upperName == QStringLiteral("TXTCEP")) {
        gSessao().gTituloConsulta = QStringLiteral("Selecione um CEP");
        auto* cep = qobject_cast<QLineEdit*>(controle(QStringLiteral("txtCEP")));
        frmBuscaCEP::consulta(this, cep);
        cep->setFocus();
        return true;
    }
    if (upperName == QStringLiteral("TXTCÓDIGOEMPRESAINICIAL")) {
        frmBuscaCFT::consulta(this, qobject_cast<QLineEdit*>(controle(QStringLiteral("txtCódigoEmpresaInicial"))));
        return true;
    }
    return false;
}

}  // namespace vexqz
