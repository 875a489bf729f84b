/*
 * Two windows: one maintains the participants of the login company, the other imports them from
 * the host system. The first describes its fields in especificacao and leaves the record handling
 * to CodeTableWindow, which calls back here to validate, load, clear and write. A validator may
 * rewrite the value it is given, name the next focus, and return an empty text for success or the
 * message to show. Before a write the same validators run again in validation mode, where steps
 * meant for typing are left out. Country, CNPJ and the state of the include button decide which
 * checks apply.
 */
#include "sped/registers/participants/frmTabQZSEmp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Regras.h"
#include "tools/Consulta.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Documentos.h"
#include "frame/ButtonBar.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"
#include "sped/registers/participants/ImportacoesCadastro.h"
#include "sped/registers/participants/ParticipantGateway.h"
#include "tools/frmBuscaCEP.h"
#include "common/TextoArquivo.h"
#include "platform/MaskedEdit.h"
#include "platform/Keys.h"
#include "run/LongRun.h"

namespace vexqz {

// Two characters, since sede() compares it with a country code padded to that width.
const QString frmTabQZSEmp::kPaisSede = QStringLiteral("BR");
// The first two characters of an entry are the stored code, by which carregaRegistro finds the
// entry again. validaIndicador has the accepted numbers (1 to 5 and 99) written out, so a new
// entry needs a change there too.
const QStringList frmTabQZSEmp::kIndicadores = {
    QStringLiteral("01 - Retenção por Órgãos, Autarquias e Fundações Federais"),
    QStringLiteral("02 - Retenção por outras Entidades da Administração Pública Federal"),
    QStringLiteral("03 - Retenção por Pessoas Jurídicas de Direito Privado"),
    QStringLiteral("04 - Recolhimento por Sociedade Cooperativa"),
    QStringLiteral("05 - Retenção por Fabricante de Máquinas e Veículos"),
    QStringLiteral("99 - Outras Retenções"),
};

namespace {

const QString kParticipantKeyField = QStringLiteral("txtCódigo");
// Zeros, not blanks, mark a document that was not given. The validators, the check before a write
// and the choice of the stored document compare with these exact texts, so the fields must hold
// full-length zeros.
const QString kZerosCnpj = QStringLiteral("00000000000000");
const QString kZerosCpf = QStringLiteral("00000000000");
const QString kMsgCep = QStringLiteral("CEP inválido, verifique");
// validaRetencao recognises an unknown code only by comparing the description it gets with this
// text, so it has to match the answer of DescricaoRetencaoDirf to the letter.
const QString kSemRetencao = QStringLiteral("Codigo de Retenção não cadastrado.");

// One hook for the whole program, built at its first use, so that it can be installed whatever the
// order in which other static objects are set up. Until then it is empty and abreCadastroCep takes
// its own way.
frmTabQZSEmp::AbreCadastroCep& ganchoCep() {
    static frmTabQZSEmp::AbreCadastroCep f;
    return f;
}

// Digits only, blanks around allowed.
bool typedDigits(const QString& texto) {
    // Blank text answers false: " 123 " counts as digits, "   " does not. The callers still have
    // to fill the number to its width.
    const QString t = texto.trimmed();
    return !t.isEmpty() && allDigits(t);
}

// A number made of one digit repeated passes the check digits; nobody holds one.
bool repetido(const QString& numero) { return numero.count(numero.at(0)) == numero.size(); }

}  // namespace

void frmTabQZSEmp::instalaCadastroCep(AbreCadastroCep abre) { ganchoCep() = std::move(abre); }

// Called while the base class is still to be constructed, so self may only be stored in the
// validators here. Calling one of its methods, or looking for a control, has to wait until a
// validator runs.
RegisterWindow::Config frmTabQZSEmp::especificacao(frmTabQZSEmp* self) {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSEmp");
    s.title = QStringLiteral("Cadastro de Pessoas Físicas e Jurídicas");
    s.helpCode = QStringLiteral("1221");
    s.table = ParticipantGateway::participants().config().table;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = QStringLiteral("CODPARTICIPANTE");
    s.keyWidth = 14;
    s.keyLabel = QStringLiteral("Código Participante");
    s.keyControlName = QStringLiteral("txtCódigoEmpresa");
    s.keyHint = QStringLiteral("Informe o Código da Empresa.");
    s.blankKeyMessage = QStringLiteral("Código inválido, não pode ser brancos");
    s.deleteRefusedMessage = QStringLiteral("Empresa não pode ser excluida, há registros associados a ela.");
    s.focusStaysAfterWrite = true;
    s.hintIncluir = QStringLiteral("Incluir uma nova Empresa no cadastro");
    s.hintAlterar = QStringLiteral("Alterar os dados de uma Empresa no cadastro");
    s.hintExcluir = QStringLiteral("Excluir os dados de uma Empresa do cadastro");
    s.keyLookupTitle = QStringLiteral("Selecione um Participante");
    s.keyLookupSql = QStringLiteral(
        "SELECT CodParticipante as Codigo, RazaoSocial as Nome FROM QZSCadastroPJPF WHERE CODIGOEMP = ? ORDER BY 1 ");
    s.keyLookupParams = escopoEmpresaValores();
    s.previousCaption = QStringLiteral("&Anterior");
    for (const QString& t : {QStringLiteral("QZSFisNFChM"), QStringLiteral("QZSFisNFCmM"), QStringLiteral("QZSFisNFEnM"),
                             QStringLiteral("QZSFisNFPrM"),
                             QStringLiteral("QZSFisNFSrM"), QStringLiteral("QZSFisOuDcc")})
        s.references << Reference{t, QStringLiteral("CodParticipante"), true};

    // Makes a field validator from a member function: self is kept in the closure and the method
    // is called on it later, with the field's text by reference, so that what the method changes
    // in v goes back to the caller.
    auto valida = [self](QString (frmTabQZSEmp::*m)(QString&)) {
        return [self, m](QString& v) { return (self->*m)(v); };
    };

    Field razao{.name = QStringLiteral("txtRazaoSocial"), .label = QStringLiteral("Nome / Razão Social"), .width = 100,
                .hint = QStringLiteral("Informe a Razão Social da Empresa"), .row = 1, .span = 3};
    razao.freeText = true;
    razao.validator = valida(&frmTabQZSEmp::validaRazao);

    Field cep{.name = QStringLiteral("txtCEP"), .label = QStringLiteral("CEP"), .width = 8,
              .hint = QStringLiteral("Informe o CEP da Empresa. F2 - Consulta"), .row = 2};
    cep.kind = Kind::Masked;
    cep.mask = kPostalCodeMask;
    cep.validator = valida(&frmTabQZSEmp::validaCep);

    Field rua{.name = QStringLiteral("txtEndereço"), .label = QStringLiteral("Endereço"), .width = 60,
              .hint = QStringLiteral("Informe o Endereço da Empresa "), .row = 3, .span = 2};
    Field numero{.name = QStringLiteral("txtNumero"), .label = QStringLiteral("Nro"), .width = 10,
                 .hint = QStringLiteral("Informe o número"), .row = 3, .col = 2};
    Field complemento{.name = QStringLiteral("txtComplemento"), .label = QStringLiteral("Complemento"), .width = 60,
                      .hint = QStringLiteral("Informe o complemento"), .row = 4, .span = 2};
    Field bairro{.name = QStringLiteral("txtBairro"), .label = QStringLiteral("Bairro"), .width = 60,
                 .hint = QStringLiteral("Informe o Bairro"), .row = 5, .span = 2};
    Field cidade{.name = QStringLiteral("txtCidade"), .label = QStringLiteral("Município"), .width = 30,
                 .hint = QStringLiteral("Informe o Município"), .row = 6};
    for (Field* f : {&rua, &numero, &complemento, &bairro, &cidade}) f->freeText = true;

    Field estado{.name = QStringLiteral("txtEstado"), .label = QStringLiteral("Estado"), .width = 2,
                 .hint = QStringLiteral("Informe o Estado da Empresa"), .row = 6, .col = 1};
    estado.kind = Kind::Combo;
    estado.validateOnClick = true;
    estado.validator = valida(&frmTabQZSEmp::validaEstado);
    Field pais{.name = QStringLiteral("txtPais"), .label = QStringLiteral("País"), .width = 2,
               .hint = QStringLiteral("Informe a sigla do País da Empresa"), .row = 6, .col = 2};
    pais.kind = Kind::Combo;
    pais.validateOnClick = true;
    pais.validator = valida(&frmTabQZSEmp::validaPais);
    // Its success puts the focus on the type option itself.
    pais.next = QStringLiteral("-");

    Field cgc{.name = QStringLiteral("txtCGC"), .label = QStringLiteral("CNPJ"), .width = 14,
              .hint = QStringLiteral("Informe o CNPJ da Empresa"), .row = 7, .col = 1};
    cgc.kind = Kind::Masked;
    cgc.mask = kMascaraCnpj;
    cgc.validator = valida(&frmTabQZSEmp::validaCnpj);
    Field cpf{.name = QStringLiteral("txtCPF"), .label = QStringLiteral("CPF"), .width = 11,
              .hint = QStringLiteral("Informe o CPF do Cliente, Fornecedor, transportador, representante"), .row = 7,
              .col = 2};
    cpf.kind = Kind::Masked;
    cpf.mask = QStringLiteral("#########-##");
    cpf.validator = valida(&frmTabQZSEmp::validaCpf);

    Field ie{.name = QStringLiteral("txtInscriçãoEstadual"), .label = QStringLiteral("Inscrição Estadual"), .width = 14,
             .hint = QStringLiteral("Informe a Inscrição Estadual da Empresa"), .row = 8};
    ie.validator = valida(&frmTabQZSEmp::validaInscricao);
    Field im{.name = QStringLiteral("txtInscriçãoMunicipal"), .label = QStringLiteral("Inscrição Municipal"),
             .width = 14, .hint = QStringLiteral("Informe a Inscrição Municipal da Empresa"), .row = 8, .col = 1};
    Field suframa{.name = QStringLiteral("txtSuframa"), .label = QStringLiteral("Número de Inscrição Suframa"),
                  .width = 15, .hint = QStringLiteral("Informe o número de Inscrição Suframa da Empresa"), .row = 8,
                  .col = 2};

    Field data = campoDataAtualizacao(9, 0, valida(&frmTabQZSEmp::validaData));

    Field indicador{.name = QStringLiteral("txtIndNatRetencao"),
                    .label = QStringLiteral("Indicador de Natureza da Retenção na Fonte:"), .width = 0,
                    .hint = QStringLiteral("Selecione o indicador de Natureza da Retenção na Fonte."), .row = 10,
                    .span = 3};
    indicador.kind = Kind::Combo;
    indicador.items = kIndicadores;
    indicador.validateOnClick = true;
    indicador.validator = valida(&frmTabQZSEmp::validaIndicador);

    Field cofins{.name = QStringLiteral("txtCRCOFINS"), .label = QStringLiteral("COFINS"), .width = 4,
                 .hint = QStringLiteral("Informe o Código de Retenção para a COFINS Retido na Fonte. F2 - Consulta "
                                        "Códigos de Retenção"),
                 .row = 12};
    // The label is given by name, not by pointer, because the constructor creates it only after
    // this specification has been used. On success COFINS leads to the PIS field; PIS itself
    // passes no next field and relies on its own next setting below.
    cofins.validator = [self](QString& v) {
        return self->validaRetencao(v, QStringLiteral("lblNomeCOFINS"), QStringLiteral("txtCRPIS"));
    };
    Field pis{.name = QStringLiteral("txtCRPIS"), .label = QStringLiteral("PIS/PASEP"), .width = 4,
              .hint = QStringLiteral("Informe o Código de Retenção para o PIS/PASEP Retido na Fonte. F2 - Consulta "
                                     "Códigos de Retenção"),
              .row = 13};
    pis.validator = [self](QString& v) { return self->validaRetencao(v, QStringLiteral("lblNomePIS"), QString()); };
    pis.next = QStringLiteral("@botao");

    s.fields = {razao, cep, rua, numero, complemento, bairro, cidade, estado, pais, cgc, cpf, ie, im, suframa, data,
                indicador, cofins, pis};
    return s;
}

frmTabQZSEmp::frmTabQZSEmp(QWidget* parent) : CodeTableWindow(especificacao(this), parent) {
    QGridLayout* g = layoutCampos();

    // The type options, in the frame "Tipo", between the country and the documents.
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tl = new QHBoxLayout(tipo);
    m_fisica = new QRadioButton(QStringLiteral("Física"), tipo);
    m_juridica = new QRadioButton(QStringLiteral("Jurídica"), tipo);
    // Both options carry the same object name and differ in the Index property, so a search by
    // name alone cannot tell them apart. The code here uses the two member pointers.
    m_fisica->setObjectName(QStringLiteral("optClass"));
    m_fisica->setProperty("Index", 0);
    m_juridica->setObjectName(QStringLiteral("optClass"));
    m_juridica->setProperty("Index", 1);
    tl->addWidget(m_fisica);
    tl->addWidget(m_juridica);
    g->addWidget(tipo, 7, 0, 1, 2);
    // The clicked signal is raised by the user's action and not by setChecked, so defineTipo can
    // check the button itself without being called again by this connection.
    for (QRadioButton* r : {m_fisica, m_juridica}) {
        r->installEventFilter(this);
        connect(r, &QRadioButton::clicked, this, [this, r] { defineTipo(r == m_juridica); });
    }
    encadeiaTab({controle(QStringLiteral("txtPais")), m_fisica, controle(QStringLiteral("txtCGC"))});

    // The descriptions of the retention codes beside them.
    auto* cab = new QLabel(QStringLiteral("Códigos de retenção da receita (impostos retidos na fonte)"), this);
    g->addWidget(cab, 11, 0, 1, 6);
    for (const auto& [nome, linha] : {std::pair{QStringLiteral("lblNomeCOFINS"), 12}, std::pair{QStringLiteral("lblNomePIS"), 13}}) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        // With an ignored width hint, a long description is cut to the room there is instead of
        // widening the window.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        g->addWidget(l, linha, 2, 1, 4);
    }

    // The button stays usable until the user types in the code field. The textEdited signal
    // connected below is not raised by text set from code, so the number that novaEmpresa puts
    // there does not switch it off.
    QPushButton* nova = novoBotao(QStringLiteral("cmdNovaEmp"), QStringLiteral("&Nova Empresa"));
    connect(nova, &QPushButton::clicked, this, [this] { novaEmpresa(); });
    QPushButton* imp = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("I&mportação"));
    connect(imp, &QPushButton::clicked, this, [this] { importa(); });
    // Typing a code of one's own gives up the proposed numbering.
    connect(campoChave(), &QLineEdit::textEdited, nova, [nova] { nova->setEnabled(false); });

    // Long texts scroll inside their fields, so the window fits the main window.
    const int largura = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24;
    for (const char* n : {"txtRazaoSocial", "txtEndereço", "txtComplemento", "txtBairro", "txtCidade"})
        controle(QString::fromUtf8(n))->setMinimumWidth(largura);
    // The indicator texts are far longer than the other entries. Sizing by a minimum of 40
    // characters keeps the longest one from setting the width of the window; without it the box
    // would grow with its contents.
    if (auto* ind = qobject_cast<QComboBox*>(controle(QStringLiteral("txtIndNatRetencao")))) {
        ind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        ind->setMinimumContentsLength(40);
    }

    // Starts as a natural person, with the CPF open and the CNPJ closed. This and the lists come
    // last because both look up controls that must already exist.
    defineTipo(false);
    listasPadrao();
}

// ---------------------------------------------------------------- state

bool frmTabQZSEmp::juridica() const { return m_juridica->isChecked(); }

// The blank country of a cleared field is padded to two blanks and so counts as abroad. The answer
// matters widely: abroad, the city and the state registration go unchecked and both documents are
// set to zeros.
bool frmTabQZSEmp::sede() const { return padTexto(codigoLista(QStringLiteral("txtPais")), 2) == kPaisSede; }

// The group follows the CNPJ field, not the type option: a blank CNPJ, or zeros of any length up
// to 14, gives PF, another value PJ. The same retention code may thus be accepted for one
// participant and unknown for another, so a code has to be checked against the CNPJ on screen.
QString frmTabQZSEmp::grupoRetencao() const {
    const QString cnpj = valor(QStringLiteral("txtCGC"));
    return cnpj.trimmed().isEmpty() || ZerosEsquerda(cnpj, 14) == kZerosCnpj ? QStringLiteral("PF") : QStringLiteral("PJ");
}

void frmTabQZSEmp::defineTipo(bool juridica) {
    (juridica ? m_juridica : m_fisica)->setChecked(true);
    // Only the document of the chosen type can be edited, but the closed field keeps what it
    // holds. A number left there still counts when validacaoPreGravacao compares the two
    // documents.
    controle(QStringLiteral("txtCPF"))->setEnabled(!juridica);
    controle(QStringLiteral("txtCGC"))->setEnabled(juridica);
    // A click moves on; an arrow's step, which clicks too, leaves the focus in the group.
    if (!modoValidacao() && !optionStepping())
        controle(juridica ? QStringLiteral("txtCGC") : QStringLiteral("txtCPF"))->setFocus();
}

void frmTabQZSEmp::listasPadrao() {
    // Runs when the window opens, after a clear and when the code field gets the focus.
    // Maintenance is switched off before the possible delay below, so it is off even while the
    // lists wait for a run to end.
    desabilitaManutencao();
    // The key's focus-in reached at a run's pulse: the lists are read once the run has ended.
    if (LongRun::putOff(this, "listas", [this] { listasPadrao(); })) return;
    auto* estado = qobject_cast<QComboBox*>(controle(QStringLiteral("txtEstado")));
    auto* pais = qobject_cast<QComboBox*>(controle(QStringLiteral("txtPais")));
    try {
        // Both lists are read completely before a box is emptied, so a query that fails leaves the
        // two boxes with their former entries.
        QStringList ufs, paises;
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO"));
        while (q.next()) ufs << q.value(0).toString();
        // DISTINCT gives one entry for a country that occurs in several rows.
        QSqlQuery p = gBancoDados().select(QStringLiteral("SELECT DISTINCT PAIS FROM GRLAPAIS ORDER BY PAIS"));
        while (p.next()) paises << p.value(0).toString();
        estado->clear();
        estado->addItems(ufs);
        pais->clear();
        pais->addItems(paises);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    // The defaults are set after the boxes are filled, since clear() has just removed the former
    // choice. Country and state therefore go back to the home country and the company's state at
    // each of these refreshes.
    setValor(QStringLiteral("txtPais"), kPaisSede);
    setValor(QStringLiteral("txtEstado"), EstadoEmpresa());
}

// ---------------------------------------------------------------- numbering, import, CEP register

void frmTabQZSEmp::novaEmpresa() {
    // Proposes the highest all-digit code of 14 characters plus one. Nothing is written or
    // reserved: the number only goes into the code field, and Clear and End are closed while it is
    // looked for.
    habilitaLimparFim(false);
    // Stays the proposal when the register has no such code yet.
    QString codigo = QStringLiteral("00000000000001");
    try {
        // Only codes of 14 digits count: imported codes (a letter, five digits and blanks) do not.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT CODPARTICIPANTE FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE >= ? "
                           "AND CODPARTICIPANTE <= ? AND RTRIM(CODPARTICIPANTE) NOT LIKE '% %' AND %1(RTRIM(CODPARTICIPANTE)) = 14 "
                           "ORDER BY CODPARTICIPANTE DESC")
                .arg(FuncaoTamanho()),
            {gSessao().gCodigoEmp, QStringLiteral("0000000000"), QStringLiteral("9999999999")});
        static const QRegularExpression digitos(QStringLiteral("^\\d{14}$"));
        // Rows come in descending order and the codes have equal length, so text order is number
        // order and the first all-digit code is the highest. If it is 00000000000041, the proposal
        // is 00000000000042.
        while (q.next()) {
            const QString c = q.value(0).toString();
            // A code with other characters than digits cannot be counted on: the highest all-digit one is.
            if (!digitos.match(c).hasMatch()) continue;
            const qulonglong n = c.toULongLong();
            // A code of fourteen zeros leaves the proposal at 1, the default above.
            if (n > 0) codigo = ZerosEsquerda(QString::number(n + 1), 14);
            break;
        }
    } catch (const DatabaseError& e) {
        // The buttons are opened again before the error is shown, since this path leaves the
        // method without reaching the normal end.
        habilitaLimparFim(true);
        erroFatal(e);
        return;
    }
    setValor(kParticipantKeyField, codigo);
    habilitaLimparFim(true);
    // Gaining the focus here also refreshes the state and country lists, through eventFilter.
    campoChave()->setFocus();
}

QWidget* frmTabQZSEmp::importa() { return ImportWindow::abrePara(this, new frmTabQZSEmpI); }

void frmTabQZSEmp::abreCadastroCep(const QString& cep) {
    // An installed hook replaces the built-in register window altogether; it receives this window
    // and the CEP that was not found.
    if (ganchoCep()) {
        ganchoCep()(this, cep);
        return;
    }
    // The register knows by xChamada whom to hand its CEP back to.
    frmTabQZCep::abreParaCadastro(this, frmTabQZCep::kCadastroClienteS);
}

void frmTabQZSEmp::recebeCEP(const QString& cep) {
    // The window must be enabled first, for a disabled window's field cannot take the focus. The
    // CEP is only put in place here: the address is filled when Enter in the field runs validaCep
    // again.
    setEnabled(true);
    setValor(QStringLiteral("txtCEP"), cep);
    controle(QStringLiteral("txtCEP"))->setFocus();
}

// ---------------------------------------------------------------- validators

QString frmTabQZSEmp::validaRazao(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Razão Social não pode ser brancos");
    // A new participant goes by its CEP, which can fill the address.
    proximoFoco(botao(QStringLiteral("cmdIncluir"))->isEnabled() ? QStringLiteral("txtCEP") : QStringLiteral("txtEndereço"));
    return {};
}

QString frmTabQZSEmp::validaCep(QString& v) {
    auto existe = [this](const QString& cep) -> std::optional<QSqlRecord> {
        return gBancoDados().first(QStringLiteral("SELECT * FROM CEP WHERE CEP = ?"), {cep});
    };
    try {
        if (modoValidacao()) {
            // The validation pass: checks only, no address filled, no register opened.
            if (!sede()) return {};
            if (!typedDigits(v)) return kMsgCep;
            // The field is rewritten with the filled value, so 1310100 is looked up and later
            // stored as 01310100.
            v = ZerosEsquerda(v, 8);
            return existe(v) ? QString() : kMsgCep;
        }
        // Only an include fills the address from the CEP. When an existing participant is changed,
        // the code falls through to the plain check further down and the stored address stays as
        // it is.
        if (botao(QStringLiteral("cmdIncluir"))->isEnabled() && typedDigits(v)) {
            v = ZerosEsquerda(v, 8);
            if (const auto r = existe(v)) {
                const auto col = [&](const char* c) {
                    // Host columns may be filled with blanks up to their width, which would
                    // otherwise end up in the edit fields.
                    return fields::rightTrimmed(r->value(QLatin1String(c)).toString());
                };
                setValor(QStringLiteral("txtEndereço"), col("ENDERECO"));
                setValor(QStringLiteral("txtComplemento"), col("COMPLEMENTO"));
                setValor(QStringLiteral("txtBairro"), col("BAIRRO"));
                setValor(QStringLiteral("txtCidade"), col("CIDADE"));
                setValor(QStringLiteral("txtEstado"), col("UF"));
                proximoFoco(QStringLiteral("txtEndereço"));
                return {};
            }
            // After the message, the postal-code register for this CEP.
            setProperty("cepPendente", v);
            // The register cannot open from here, because the message is shown only after this
            // return. The CEP is therefore left in the cepPendente property, and eventFilter opens
            // the register once enter() is done.
            return kMsgCep;
        }
        // Reached by a change, and by an include whose text is not all digits, which this line
        // refuses. What remains must exist in the table, but no address field is touched.
        if (!typedDigits(v)) return kMsgCep;
        v = ZerosEsquerda(v, 8);
        if (!existe(v)) return kMsgCep;
        proximoFoco(QStringLiteral("txtEndereço"));
        return {};
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
}

QString frmTabQZSEmp::validaEstado(QString& v) {
    // The entry is reduced to its code and padded to two characters, the form in which it is
    // looked up. A list entry with more text than the code passes the same way.
    v = padTexto(TiraApostrofo(itemCode(v)), 2);
    try {
        if (!gBancoDados().exists(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"), {v}))
            return QStringLiteral("Estado inválido");
        // The city has no validator of its own, so it is checked here together with its state: a
        // name that exists only in another state fails. It is padded to the 30 characters of its
        // column. Abroad the city is free text.
        if (sede() && !gBancoDados().exists(QStringLiteral("SELECT 1 FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? "
                                                           "AND MUNICIPIO = ?"),
                                            {v, padTexto(valor(QStringLiteral("txtCidade")), 30)})) {
            // The state is the field being checked but the city is what is wrong, so the focus is
            // sent to the city instead of staying here.
            redirecionaFoco(QStringLiteral("txtCidade"));
            return QStringLiteral("Cidade inválida, verifique e corrija.");
        }
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    proximoFoco(QStringLiteral("txtPais"));
    return {};
}

QString frmTabQZSEmp::validaPais(QString& v) {
    v = padTexto(TiraApostrofo(itemCode(v)), 2);
    try {
        if (!gBancoDados().exists(QStringLiteral("SELECT PAIS FROM GRLAPAIS WHERE PAIS = ?"), {v}))
            return QStringLiteral("País inválido");
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    // Focus alone does not change the choice: Enter on the option, handled in eventFilter, applies
    // whichever one is checked. During the validation pass the focus must stay where it is.
    if (!modoValidacao()) m_juridica->setFocus();
    return {};
}

QString frmTabQZSEmp::validaCnpj(QString& v) {
    v = ZerosEsquerda(NormalizaCnpj(v), 14);
    // A type of natural person leaves the CPF open, and then an empty CNPJ leads there. When the
    // CPF is closed no next field is named here.
    const bool cpfHabilitado = controle(QStringLiteral("txtCPF"))->isEnabled();
    if (!sede()) {
        // Abroad a typed CNPJ is dropped without a message, so neither the check digits nor the
        // search for other holders is reached.
        v = kZerosCnpj;
        if (cpfHabilitado) proximoFoco(QStringLiteral("txtCPF"));
        return {};
    }
    // The check is given fifteen characters, a zero before the fourteen. Zeros are left out of the
    // test for repeated digits because they mean no CNPJ; v has been filled to 14 characters, so
    // repetido has a first character to count.
    if (!CnpjValido(QLatin1Char('0') + v) || (v != kZerosCnpj && repetido(v))) return QStringLiteral("CNPJ inválido");
    if (v == kZerosCnpj) {
        if (cpfHabilitado) proximoFoco(QStringLiteral("txtCPF"));
        return {};
    }
    // The search for other holders belongs to typing only. It never refuses the CNPJ, so in the
    // validation pass it would add nothing but a second message before the write.
    if (!modoValidacao()) {
        try {
            // Other participants with this CNPJ are only shown: branches share the root.
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT CODPARTICIPANTE, RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? "
                               "AND CODPARTICIPANTE <> ? AND CNPJCPF = ?"),
                {gSessao().gCodigoEmp, padTexto(chave(), 14), padTexto(v, 14)});
            QString lista;
            while (q.next())
                lista += fields::rightTrimmed(q.value(0).toString()) + QLatin1Char('-') +
                         fields::rightTrimmed(q.value(1).toString()) + QLatin1Char('\n');
            if (!lista.isEmpty())
                DialogService::instance().message(this, QStringLiteral("CNPJ cadastrado para outra empresa\n") + lista,
                                                  MsgIcon::None);
        } catch (const DatabaseError& e) {
            return erroFatal(e);
        }
    }
    proximoFoco(QStringLiteral("txtInscriçãoEstadual"));
    return {};
}

QString frmTabQZSEmp::validaCpf(QString& v) {
    v = ZerosEsquerda(v, 11);
    // A participant has one document: once a CNPJ is given, or the country is abroad, the CPF is
    // set to zeros and its digits are not checked. To enter a CPF, the CNPJ must therefore be
    // zeros first.
    if (!sede() || ZerosEsquerda(valor(QStringLiteral("txtCGC")), 14) != kZerosCnpj) {
        v = kZerosCpf;
        proximoFoco(QStringLiteral("txtInscriçãoEstadual"));
        return {};
    }
    // The test for repeated digits is needed beside the check digits: 11111111111 satisfies both,
    // since the weighted sums 54 and 65, times ten, each leave 1 when divided by 11.
    if (!CpfValido(v) || (v != kZerosCpf && repetido(v))) return QStringLiteral("CPF inválido");
    if (v == kZerosCpf) {
        if (controle(QStringLiteral("txtCGC"))->isEnabled()) proximoFoco(QStringLiteral("txtCGC"));
        return {};
    }
    try {
        // Unlike a CNPJ, a CPF held by another code is refused, in the validation pass too. The
        // participant's own code is left out, so that a change does not collide with its own row,
        // and the CPF is compared as stored, eleven digits and three blanks.
        if (gBancoDados().exists(QStringLiteral("SELECT 1 FROM QZSCadastroPJPF WHERE CODIGOEMP = ? "
                                                "AND CODPARTICIPANTE <> ? AND CNPJCPF = ?"),
                                 {gSessao().gCodigoEmp, padTexto(chave(), 14), padTexto(v, 14)}))
            return QStringLiteral("CPF cadastrado para outra pessoa, verifique e corrija.");
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    proximoFoco(QStringLiteral("txtInscriçãoEstadual"));
    return {};
}

QString frmTabQZSEmp::validaInscricao(QString& v) {
    const QString estado = padTexto(codigoLista(QStringLiteral("txtEstado")), 2);
    // The rule depends on the state, so without one there is nothing to check against. A blank
    // number and a participant abroad pass as well; the number is optional.
    if (estado.trimmed().isEmpty() || v.trimmed().isEmpty() || !sede()) {
        proximoFoco(QStringLiteral("txtInscriçãoMunicipal"));
        return {};
    }
    // An exemption word ("ISENTO") goes to the check as typed.
    const QString digitos = SomenteDigitos(v);
    // Only the copy is stripped for the check: 12.345.678-9 is tested as 123456789, while v keeps
    // its punctuation and is written with it.
    const int r = ValidaInscricaoEstadual(digitos.isEmpty() ? v.trimmed() : digitos, estado);
    if (r == 1) return QStringLiteral("Inscrição Estadual inválida para ") + estado + QLatin1Char('.');
    // 0 is valid and 1 invalid; another answer means that the check itself did not work, so the
    // number is shown instead of blaming the registration.
    if (r != 0) {
        iconeFalha(MsgIcon::None);
        return QStringLiteral("Error code is :") + QString::number(r);
    }
    proximoFoco(QStringLiteral("txtInscriçãoMunicipal"));
    return {};
}

QString frmTabQZSEmp::validaData(QString& v) {
    if (QString erro = validaDataAtualizacao(v); !erro.isEmpty()) return erro;
    proximoFoco(QStringLiteral("txtIndNatRetencao"));
    return {};
}

// Gives the two characters to be stored for the entry on screen: a code 3 becomes 003, of which
// the last two, 03, are kept.
QString frmTabQZSEmp::indicadorLembrado() const {
    const QString codigo = codigoLista(QStringLiteral("txtIndNatRetencao"));
    if (!codigo.isEmpty()) return (QStringLiteral("00") + codigo).right(2);
    // No indicator is 00; blanks, as a row may hold them, are written back as blanks.
    return valor(QStringLiteral("txtIndNatRetencao")).isEmpty() ? QStringLiteral("00") : QStringLiteral("  ");
}

QString frmTabQZSEmp::validaIndicador(QString& v) {
    if (v.trimmed().isEmpty()) return QStringLiteral("Código indicador deverá ser informado");
    const QString codigo = itemCode(v);
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // typedDigits is asked as well because toInt alone would take a sign, as in +1. Numbers 1 to 5
    // and 99 are those of kIndicadores; 6 or 98 is refused.
    if (ok && typedDigits(codigo) && ((n >= 1 && n <= 5) || n == 99)) {
        proximoFoco(QStringLiteral("txtCRCOFINS"));
        return {};
    }
    return QStringLiteral("Código indicador inválido, verifique e corrija");
}

QString frmTabQZSEmp::validaRetencao(QString& v, const QString& rotulo, const QString& proximo) {
    auto* label = findChild<QLabel*>(rotulo);
    // Emptied first, so that a blank code does not leave the description of the former one beside
    // it.
    if (label) label->clear();
    if (v.trimmed().isEmpty()) {
        v = QStringLiteral("    ");
    } else {
        // A code of three digits such as 123 becomes 0123 before the look-up. The group is worked
        // out anew each time, so a CNPJ entered since the last check can change the answer.
        v = ZerosEsquerda(v, 4);
        const QString descricao = DescricaoRetencaoDirf(v, grupoRetencao());
        // An unknown code shows its text in the label too, before the comparison below turns it
        // into a refusal.
        if (label) label->setText(descricao);
        if (descricao == kSemRetencao) return QStringLiteral("Codigo de Retenção não cadastrado. Verifique e corrija.");
    }
    if (!proximo.isEmpty()) proximoFoco(proximo);
    return {};
}

// ---------------------------------------------------------------- validation pass and writes

void frmTabQZSEmp::preparaGravacao() {
    // These widths repeat those of the columns in ParticipantGateway and have to change with them.
    // Apostrophes are taken out before padding, so that the final length is right.
    const QList<std::pair<const char*, int>> larguras{
        {"txtRazaoSocial", 100}, {"txtInscriçãoEstadual", 14}, {"txtInscriçãoMunicipal", 14}, {"txtSuframa", 15},
        {"txtEndereço", 60},     {"txtNumero", 10},            {"txtComplemento", 60},        {"txtBairro", 60},
        {"txtCidade", 30}};
    for (const auto& [nome, largura] : larguras) {
        const QString n = QString::fromUtf8(nome);
        setValor(n, padTexto(TiraApostrofo(valor(n)), largura));
    }
    // An emptied document becomes full zeros here, the mark for none that the comparisons before
    // and during the write rely on. A complete number is left as it is.
    setValor(QStringLiteral("txtCGC"), (valor(QStringLiteral("txtCGC")).trimmed() + kZerosCnpj).left(14));
    setValor(QStringLiteral("txtCPF"), (valor(QStringLiteral("txtCPF")).trimmed() + kZerosCpf).left(11));
}

bool frmTabQZSEmp::validacaoPreGravacao() {
    auto recusa = [this](const QString& msg, const QString& foco) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        if (QWidget* w = controle(foco)) w->setFocus();
        return false;
    };
    // Must come before the checks: they compare the documents with full-length zeros and look at
    // the padded texts. The checks then stop at the first refusal, with the focus on the field in
    // question when recusa reports it.
    preparaGravacao();
    if (!validaEmModo(kParticipantKeyField)) return false;
    if (valor(QStringLiteral("txtRazaoSocial")).trimmed().isEmpty())
        return recusa(QStringLiteral("Razao Social inválida, não pode estar em branco"), QStringLiteral("txtRazaoSocial"));
    if (!validaEmModo(QStringLiteral("txtInscriçãoEstadual"))) return false;
    if (!validaEmModo(QStringLiteral("txtCEP"))) return false;
    if (!validaEmModo(QStringLiteral("txtEstado"))) return false;
    if (!validaEmModo(QStringLiteral("txtPais")))
        return recusa(QStringLiteral("Verifique a sigla do pais."), QStringLiteral("txtPais"));
    if (sede()) {
        const bool semCnpj = valor(QStringLiteral("txtCGC")) == kZerosCnpj;
        const bool semCpf = valor(QStringLiteral("txtCPF")) == kZerosCpf;
        // Equal answers mean either two documents or none, and both are refused: exactly one must
        // be other than zeros. A CPF left over after the type was changed to legal entity is
        // caught here.
        if (semCnpj == semCpf)
            return recusa(QStringLiteral("CNPJ ou CPF deverá ser informado para a Empresa Nacional."),
                          QStringLiteral("txtCGC"));
        // Only the document that was given is validated; the other one is known to be zeros.
        if (!validaEmModo(semCnpj ? QStringLiteral("txtCPF") : QStringLiteral("txtCGC"))) return false;
    }
    // Abroad there is no document: the withholding data must be right instead. At home it may be
    // left out, but what is on screen is what the write stores, so it is checked all the same: a
    // choice changed by Tab, the arrows or the mouse passed no Enter.
    const bool semIndicador = valor(QStringLiteral("txtIndNatRetencao")).trimmed().isEmpty();
    if ((!sede() || !semIndicador) && !validaEmModo(QStringLiteral("txtIndNatRetencao"))) return false;
    // Checked after the documents, because the valid codes depend on whether a CNPJ is present. A
    // blank code passes.
    for (const char* n : {"txtCRCOFINS", "txtCRPIS"})
        if (!validaEmModo(QString::fromUtf8(n))) return false;
    return validaEmModo(QStringLiteral("txtDataAtual"));
}

QList<QPair<QString, QVariant>> frmTabQZSEmp::valoresGravacao() {
    const auto v = [this](const char* n) { return valor(QString::fromUtf8(n)); };
    const QString cnpj = v("txtCGC");
    // One column serves both documents and the CNPJ goes first. A CPF takes 11 of the 14
    // characters, and carregaRegistro later tells the two apart by that length. With neither
    // given, eleven zeros are stored and the row loads as a natural person.
    const QString documento = cnpj != kZerosCnpj && !cnpj.trimmed().isEmpty() ? cnpj : v("txtCPF");
    // The field holds day, month and year, while the column holds year, month and day: 15032024 is
    // stored as 20240315.
    const QString data = v("txtDataAtual");
    // Pairs values and columns by position, so this list must follow the order in
    // ParticipantGateway. PIS stands before COFINS there, the reverse of the screen.
    return ParticipantGateway::participants().withColumns({
        v("txtRazaoSocial"),
        padTexto(documento, 14),
        v("txtInscriçãoEstadual"),
        v("txtInscriçãoMunicipal"),
        v("txtSuframa"),
        v("txtEndereço"),
        v("txtNumero"),
        v("txtComplemento"),
        v("txtBairro"),
        padTexto(v("txtCEP"), 8),
        v("txtCidade"),
        padTexto(codigoLista(QStringLiteral("txtEstado")), 2),
        padTexto(codigoLista(QStringLiteral("txtPais")), 2),
        indicadorLembrado(),
        padTexto(v("txtCRPIS"), 4),
        padTexto(v("txtCRCOFINS"), 4),
        data.mid(4, 4) + data.mid(2, 2) + data.mid(0, 2),
    });
}

// ---------------------------------------------------------------- record, clear, keys

void frmTabQZSEmp::chaveValidada(bool existe) {
    // Only a new code gets these starting values. An existing participant brings its own, and in
    // the validation pass they would overwrite the documents and date just typed.
    if (existe || modoValidacao()) return;
    setValor(QStringLiteral("txtCGC"), kZerosCnpj);
    setValor(QStringLiteral("txtCPF"), kZerosCpf);
    setValor(QStringLiteral("txtDataAtual"), hojeDDMMAAAA());
}

void frmTabQZSEmp::carregaRegistro(const QSqlRecord& r) {
    const auto col = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    setValor(kParticipantKeyField, col("CODPARTICIPANTE"));
    const QString doc = col("CNPJCPF");
    // The stored length decides the type: up to 11 characters is a CPF, more is a CNPJ. A blank
    // document therefore also loads as a natural person.
    const bool pessoa = doc.trimmed().size() <= 11;
    setValor(QStringLiteral("txtCGC"), pessoa ? kZerosCnpj : doc.left(14));
    setValor(QStringLiteral("txtCPF"), pessoa ? doc.left(11) : kZerosCpf);
    // Run in validation mode so that defineTipo sets the option and opens the right document
    // without moving the focus while a record is being shown.
    comModo(QStringLiteral("V"), [&] { defineTipo(!pessoa); });
    const QList<std::pair<const char*, const char*>> campos{
        {"txtRazaoSocial", "RAZAOSOCIAL"},   {"txtInscriçãoEstadual", "INSCESTADUAL"},
        {"txtInscriçãoMunicipal", "INSCMUNICIPAL"}, {"txtSuframa", "SUFRAMA"},
        {"txtEndereço", "ENDERECO"},         {"txtNumero", "NUMERO"},
        {"txtComplemento", "COMPLEMENTO"},   {"txtCidade", "MUNICIPIO"},
        {"txtBairro", "BAIRRO"},             {"txtEstado", "UF"},
        {"txtPais", "PAIS"}};
    for (const auto& [campo, coluna] : campos) setValor(QString::fromUtf8(campo), fields::rightTrimmed(col(coluna)));
    // A stored value of seven characters gets a zero on the left, 1310100 becoming 01310100, and
    // an empty one is shown as eight zeros.
    setValor(QStringLiteral("txtCEP"), (QStringLiteral("00000000") + col("CEP")).right(8));
    setValor(QStringLiteral("txtDataAtual"), dataAtualizacaoMostrada(col("DATAATUALIZACAO")));
    // A code of no entry is shown as stored (blanks too), so a change writes it back as it was;
    // none ("00") shows no entry.
    const QString indicador = col("IndNatRetencao");
    QString mostrado = indicador == QLatin1String("00") ? QString() : indicador;
    for (const QString& linha : kIndicadores)
        if (linha.left(2) == indicador) mostrado = linha;
    setValor(QStringLiteral("txtIndNatRetencao"), mostrado);
    // The group is taken from the stored document, so the descriptions are those of the loaded row
    // and need no run of the validators.
    const QString grupo = pessoa ? QStringLiteral("PF") : QStringLiteral("PJ");
    for (const auto& [campo, coluna, rotulo] :
         {std::tuple{"txtCRCOFINS", "CodigoRetCOFINS", "lblNomeCOFINS"}, std::tuple{"txtCRPIS", "CodigoRetPIS", "lblNomePIS"}}) {
        const QString codigo = col(coluna);
        // Shown as stored, without zero filling or a refusal: a code that is no longer known only
        // changes the description, and is checked when the record is written.
        setValor(QString::fromUtf8(campo), codigo);
        if (auto* l = findChild<QLabel*>(QString::fromUtf8(rotulo))) l->setText(DescricaoRetencaoDirf(codigo, grupo));
    }
}

void frmTabQZSEmp::limpaCampos() {
    // SUFRAMA, the type and the indicator stay for the next participant.
    for (const char* n : {"txtRazaoSocial", "txtInscriçãoEstadual", "txtInscriçãoMunicipal", "txtEndereço", "txtNumero",
                          "txtComplemento", "txtCidade", "txtBairro", "txtEstado", "txtPais", "txtDataAtual",
                          "txtCRPIS", "txtCRCOFINS"})
        setValor(QString::fromUtf8(n), QString());
    for (const char* n : {"lblNomePIS", "lblNomeCOFINS"})
        if (auto* l = findChild<QLabel*>(QString::fromUtf8(n))) l->clear();
    // Zeros again rather than blanks, because the next participant's checks compare with them.
    setValor(QStringLiteral("txtCGC"), kZerosCnpj);
    setValor(QStringLiteral("txtCPF"), kZerosCpf);
    setValor(QStringLiteral("txtCEP"), QStringLiteral("00000000"));
}

void frmTabQZSEmp::depoisGravar(bool inclusao) {
    // After an include the next new participant may be numbered again.
    if (inclusao) botao(QStringLiteral("cmdNovaEmp"))->setEnabled(true);
}

void frmTabQZSEmp::limpar() {
    // The base clears first; the lists are filled afterwards, so that the home country and the
    // company's state are what remains on screen.
    CodeTableWindow::limpar();
    listasPadrao();
    botao(QStringLiteral("cmdNovaEmp"))->setEnabled(true);
}

bool frmTabQZSEmp::consultaF2(const QString& upperName) {
    auto edit = [this](const char* n) { return qobject_cast<QLineEdit*>(controle(QString::fromUtf8(n))); };
    if (upperName == QLatin1String("TXTCEP")) {
        gSessao().gTituloConsulta = QStringLiteral("Selecione um CEP");
        frmBuscaCEP::consulta(this, edit("txtCEP"));
        controle(QStringLiteral("txtCEP"))->setFocus();
        return true;
    }
    if (upperName == QLatin1String("TXTCIDADE")) {
        // The list is narrowed to the chosen state, which is also what validaEstado requires of
        // the city. With no state chosen it shows the whole table, sorted by state and then by
        // city.
        const QString estado = padTexto(codigoLista(QStringLiteral("txtEstado")), 2);
        QString sql = QStringLiteral("SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI");
        QVariantList params;
        if (!estado.trimmed().isEmpty()) {
            sql += QStringLiteral(" WHERE UNIDADE_FEDERACAO = ?");
            params << estado;
        }
        sql += QStringLiteral(" ORDER BY 2,1 ");
        consultaCodigo(this, edit("txtCidade"), QStringLiteral("Selecione uma Cidade"), sql, params);
        return true;
    }
    if (upperName == QLatin1String("TXTCRPIS") || upperName == QLatin1String("TXTCRCOFINS")) {
        // Offers the codes of the group that validaRetencao will use, so the CNPJ should be filled
        // in before the list is opened: with zeros there it shows the PF codes.
        consultaCodigo(this, edit(upperName == QLatin1String("TXTCRPIS") ? "txtCRPIS" : "txtCRCOFINS"),
                            QStringLiteral("Selecione um Código de retenção da receita"),
                            QStringLiteral("SELECT Codigo, Descricao AS Nome FROM CODRECFED WHERE TIPO = 'DIRF' "
                                           "AND GRUPO = ? ORDER BY Codigo"),
                            {grupoRetencao()});
        return true;
    }
    return false;
}

bool frmTabQZSEmp::eventFilter(QObject* watched, QEvent* event) {
    // Each return to the code field resets the country and state and closes maintenance until the
    // code is validated again.
    if (event->type() == QEvent::FocusIn && watched == campoChave()) listasPadrao();
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool teclaEnter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Any key typed in the code gives up the proposed numbering, Enter on a code proposed
        // included: a character key, not a move (arrows, Home) that types nothing.
        if (watched == campoChave() && !ke->text().isEmpty()) botao(QStringLiteral("cmdNovaEmp"))->setEnabled(false);
        // Enter confirms the checked option, whichever of the two has the focus, and defineTipo
        // moves on to its document. The key is consumed so that the base does not handle it a
        // second time.
        if (teclaEnter && (watched == m_fisica || watched == m_juridica)) {
            defineTipo(m_juridica->isChecked());
            return true;
        }
        // This field's Enter is handled here in full, because something has to follow after the
        // validator's message: enter() validates first, and only then is it known whether a CEP is
        // waiting.
        if (teclaEnter && watched == controle(QStringLiteral("txtCEP"))) {
            enter(QStringLiteral("txtCEP"));
            const QString pendente = property("cepPendente").toString();
            // Cleared before the register opens, so that a later Enter with a known CEP finds
            // nothing pending and does not open it again.
            setProperty("cepPendente", QVariant());
            if (!pendente.isEmpty()) abreCadastroCep(pendente);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == m_fisica || watched == m_juridica))
        if (QLabel* h = comentario()) h->setText(QStringLiteral("Selecione o tipo."));
    return CodeTableWindow::eventFilter(watched, event);
}

// ================================================================ import

frmTabQZSEmpI::frmTabQZSEmpI(QWidget* parent)
    : ImportWindow(QStringLiteral("frmTabQZSEmpI"),
                       QStringLiteral("Importação de Pessoas Físicas e Jurídicas do Sistema"), parent) {
    novoCampo(QStringLiteral("txtCódigoInicial"), QStringLiteral("Código Inicial"), 5,
              QStringLiteral("Informe o Código de Empresa inicial"));
    novoCampo(QStringLiteral("txtCódigoFinal"), QStringLiteral("Código Final"), 5,
              QStringLiteral("Informe a Empresa Final"));
    novaCaixa(QStringLiteral("chkCliente"), QStringLiteral("Cliente"), QStringLiteral("Marque esta opção se deseja Clientes"));
    novaCaixa(QStringLiteral("chkFornecedor"), QStringLiteral("Fornecedor"),
              QStringLiteral("Marque esta opção se deseja Fornecedor"));
    novaCaixa(QStringLiteral("chkTransportadora"), QStringLiteral("Transportadora"),
              QStringLiteral("Marque esta opção se deseja Transportadoras"));
    novaCaixa(QStringLiteral("chkRepresentante"), QStringLiteral("Representante"),
              QStringLiteral("Marque esta opção se deseja Representante"));
    novaCaixa(QStringLiteral("chkOutros"), QStringLiteral("Outros"), QStringLiteral("Marque esta opção se deseja Outras Empresas"));
    novaCaixa(QStringLiteral("chkNovos"), QStringLiteral("Importar só registro novos"));
    novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"),
              QStringLiteral("Importa Pessoas Físicas e Jurídicas do Sistema conforme parâmetros informados"));
    novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Terminar a execução do programa"));
    // These pairs say where Enter leads from each field. Both names must belong to controls
    // created above.
    enterLeva(QStringLiteral("txtCódigoInicial"), QStringLiteral("txtCódigoFinal"));
    enterLeva(QStringLiteral("txtCódigoFinal"), QStringLiteral("chkCliente"));
    enterLeva(QStringLiteral("chkCliente"), QStringLiteral("chkFornecedor"));
    enterLeva(QStringLiteral("chkFornecedor"), QStringLiteral("chkTransportadora"));
    enterLeva(QStringLiteral("chkTransportadora"), QStringLiteral("chkRepresentante"));
    enterLeva(QStringLiteral("chkRepresentante"), QStringLiteral("chkOutros"));
    // The chain ends on this box, so Enter stays here.
    enterLeva(QStringLiteral("chkOutros"), QStringLiteral("chkOutros"));
    connect(botao(QStringLiteral("cmdIncluir")), &QPushButton::clicked, this, [this] { importar(); });
    connect(botao(QStringLiteral("cmdLimpar")), &QPushButton::clicked, this, [this] { limpar(); });
    connect(botao(QStringLiteral("cmdFim")), &QPushButton::clicked, this, [this] { close(); });
    // Gives the window its starting values, once the fields, boxes and buttons it looks up by name
    // exist.
    limpar();
}

void frmTabQZSEmpI::limpar() {
    // The default range takes in all five-digit codes, but no type is ticked, so an import started
    // right away is refused until one is chosen.
    campo(QStringLiteral("txtCódigoInicial"))->setText(QStringLiteral("00000"));
    campo(QStringLiteral("txtCódigoFinal"))->setText(QStringLiteral("99999"));
    for (const char* n : {"chkCliente", "chkFornecedor", "chkTransportadora", "chkRepresentante", "chkOutros", "chkNovos"})
        caixa(QString::fromUtf8(n))->setChecked(false);
    botao(QStringLiteral("cmdIncluir"))->setEnabled(true);
    campo(QStringLiteral("txtCódigoInicial"))->setFocus();
}

void frmTabQZSEmpI::importar() {
    QLineEdit* ini = campo(QStringLiteral("txtCódigoInicial"));
    QLineEdit* fin = campo(QStringLiteral("txtCódigoFinal"));
    // The fields themselves are rewritten, so the user sees the range that will be used, and the
    // comparison and the import below read the same text.
    ini->setText(CodigoParceiroHost(ini->text()));
    fin->setText(CodigoParceiroHost(fin->text()));
    // A comparison of texts, correct only because both have been filled to five digits: 00009
    // comes before 00010, whereas 9 would come after 10.
    if (ini->text() > fin->text()) {
        DialogService::instance().message(
            this, QStringLiteral("Código inicial maior que o código final, verifique e corrija"), MsgIcon::None);
        ini->setFocus();
        return;
    }
    QStringList tipos;
    // Pairs each box with the host's letter for that type; several may be ticked, and their
    // letters go to the import together.
    for (const auto& [nome, tipo] : {std::pair{"chkCliente", "C"}, std::pair{"chkFornecedor", "F"},
                                     std::pair{"chkTransportadora", "T"}, std::pair{"chkRepresentante", "R"},
                                     std::pair{"chkOutros", "O"}})
        if (caixa(QString::fromUtf8(nome))->isChecked()) tipos << QString::fromUtf8(tipo);
    if (tipos.isEmpty()) {
        DialogService::instance().message(
            this, QStringLiteral("Pelo menos um tipo de Empresa deverá ser selecionada, verifique e corrija"),
            MsgIcon::None);
        caixa(QStringLiteral("chkCliente"))->setFocus();
        return;
    }
    // The work captures local variables by reference, so it must be finished before this method
    // returns.
    executa({QStringLiteral("cmdIncluir")}, [&] {
        const ResultadoImportacao r =
            ImportaParticipantes(ini->text(), fin->text(), tipos, caixa(QStringLiteral("chkNovos"))->isChecked());
        // Said only when nothing was read and nothing went wrong, since failures and an
        // interruption have already been reported during the run. With only new records wanted, it
        // also appears when the register already holds all that were found.
        if (r.lidos == 0 && r.falhas.isEmpty() && !r.interrompida)
            DialogService::instance().message(
                this, QStringLiteral("Não existem Empresas a importar nos parâmetros informados"), MsgIcon::None);
    });
    // Also reached after a run with failures, ready for another range; the range and the ticked
    // types are kept.
    ini->setFocus();
}

}  // namespace vexqz
