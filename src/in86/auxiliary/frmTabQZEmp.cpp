/*
 * Runs the register of people and companies on top of CodeTableWindow, which gets its columns,
 * fields and checks as a configuration. A check works in two modes: after typing it corrects the
 * value, may fill other fields and chooses the next focus; in the validation pass before a write
 * it is replayed, and steps such as filling the address are left out. CNPJ and CPF are two fields
 * over one column: loading splits them by length and the write joins them again. The rules for
 * documents, CEP and city depend on whether the country is the national one.
 */
#include "in86/auxiliary/frmTabQZEmp.h"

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

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "common/Regras.h"
#include "common/Texto.h"
#include "common/TextoArquivo.h"
#include "frame/ButtonBar.h"
#include "tools/Consulta.h"
#include "in86/auxiliary/AuxiliaryGateway.h"
#include "in86/auxiliary/GeradoresAuxiliares.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "sped/registers/participants/DataAtualizacao.h"
#include "tools/frmBuscaCEP.h"
#include "platform/MaskedEdit.h"
#include "platform/Keys.h"
#include "run/LongRun.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::campoDataAtualizacao, in86::campoTexto,
    in86::colunaDataAtualizacao, in86::colunaOculta, in86::ConfigParticipantes,
    in86::JanelaGeradorIN86;

const QString frmTabQZEmp::kPaisNacional = u"BRASIL"_s.leftJustified(20);

namespace {

const QString kChave = u"txtCódigo"_s;
// All zeros mean that no document was given. The checks, the loading and the write compare with
// these exact lengths, 14 and 11, so a field must be padded before it is compared.
const QString kZerosCnpj = u"00000000000000"_s;
const QString kZerosCpf = u"00000000000"_s;
const QString kMsgCep = u"CEP inválido, verifique"_s;

// A static inside a function exists from its first use, whatever the order in which other files
// initialise their globals. The hook stays empty until instalaCadastroCep sets it; while it is
// empty, eventFilter opens frmTabQZCep itself.
frmTabQZEmp::AbreCadastroCep& ganchoCep() {
    static frmTabQZEmp::AbreCadastroCep f;
    return f;
}

// The last argument also cuts, so the result has exactly n characters: "Centro" with n = 20 gains
// 14 blanks, and a name of 75 characters with n = 70 loses its last five.
QString unquotedPadded(const QString& t, int n) { return TiraApostrofo(t).leftJustified(n, u' ', true); }

// The text fields of the register with their stored widths, in the order of the writes.
const QList<std::pair<const char*, int>>& larguras() {
    // normaliza pads by this list and limpaCampos empties by it, so a text field added to the
    // window belongs here too. The CEP, CNPJ and CPF fields are absent because they are filled
    // with zeros on the left, not blanks on the right.
    static const QList<std::pair<const char*, int>> l{
        {"txtInscriçãoEstadual", 14}, {"txtInscriçãoMunicipal", 14}, {"txtRazaoSocial", 70}, {"txtEndereço", 60},
        {"txtBairro", 20},           {"txtCidade", 20},              {"txtContato", 20},     {"txtTelefone", 20},
        {"txtFax", 20},              {"txtCelular", 20},             {"txtCargo", 20},       {"txtCaixaPostal", 10},
        {"txtEmail", 80}};
    return l;
}

}  // namespace

void frmTabQZEmp::instalaCadastroCep(AbreCadastroCep abre) { ganchoCep() = std::move(abre); }

// This runs while the base class is still waiting for its argument, so self points to a window not
// yet built. It may be stored in the lambdas but not used here; the checks run once the fields
// exist.
RegisterWindow::Config frmTabQZEmp::especificacao(frmTabQZEmp* self) {
    Config s;
    s.windowName = u"frmTabQZEmp"_s;
    s.buttonOrder = {.deleteBeforeChange = true, .nextBeforePrevious = true};
    s.title = u"Cadastro de Pessoas Físicas e Jurídicas"_s;
    s.helpCode = u"1211"_s;
    s.table = in86::AuxiliaryGateway::participants().config().table;
    s.scopeColumns = escopoEmpresaColunas();
    s.scopeValues = escopoEmpresaValores();
    s.keyColumn = u"CODPARTICIPANTE"_s;
    s.keyWidth = 14;
    s.keyLabel = u"Código Participante"_s;
    s.keyControlName = u"txtCódigoEmpresa"_s;
    s.keyHint = u"Informe o Código da Empresa."_s;
    s.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    s.deleteRefusedMessage = u"Empresa não pode ser excluida, há registros associados a ela."_s;
    s.hintIncluir = u"Incluir uma nova Empresa no cadastro"_s;
    s.hintAlterar = u"Alterar os dados de uma Empresa no cadastro"_s;
    s.hintExcluir = u"Excluir os dados de uma Empresa do cadastro"_s;
    s.keyLookupTitle = u"Selecione um Participante"_s;
    s.keyLookupSql =
        u"SELECT CodParticipante as Codigo, RazaoSocial as Nome FROM QZCadastroPJPF WHERE CODIGOEMP = ? ORDER BY 1 "_s;
    s.keyLookupParams = escopoEmpresaValores();
    s.previousCaption = u"&Anterior"_s;
    // Titles, own notes (as customer or carrier), third parties' notes and service notes of
    // both sides name participants; the generators read every one of them.
    s.references = {{u"QZFinTitulo"_s, u"CODPARTICIPANTE"_s, true}, {u"QZFisNFPJM"_s, u"CODPARTICIPANTE"_s, true},
                    {u"QZFisNFPJM"_s, u"CODTRANSPORTE"_s, true},    {u"QZFisNFSrM"_s, u"CODPARTICIPANTE"_s, true},
                    {u"QZFisNFTrM"_s, u"CODPARTICIPANTE"_s, true},  {u"QZFisNFSrTM"_s, u"CODPARTICIPANTE"_s, true}};
    GridColumn doc = colunaTexto(u"CNPJ/CPF"_s);
    // The length decides the kind: more than 11 characters is a CNPJ, otherwise a CPF. A CPF is
    // stored with three trailing blanks, so without the trim it would count 14 and be taken for a
    // CNPJ.
    doc.format = [](const QVariant& v) {
        const QString d = v.toString().trimmed();
        return d.size() > 11 ? FormataCnpj(u'0' + d) : FormataCpf(d);
    };
    GridColumn colunaCep = colunaCentro(u"CEP"_s);
    colunaCep.format = [](const QVariant& v) {
        const QString c = v.toString();
        return c.left(5) + u'-' + c.mid(5, 3);
    };
    // The columns follow the order of the SELECT below. DATAATUALIZACAO is read twice: column 11
    // shows it formatted, and hidden column 12 keeps the raw text that the sort uses, hence the 12
    // given to colunaDataAtualizacao. A column inserted before them shifts that number.
    s.columns = {colunaCodigo(u"Cod. Participante"_s), doc, colunaTexto(u"Razão Social"_s),
                 colunaTexto(u"Insc. Estadual"_s),     colunaTexto(u"Insc. Municipal"_s), colunaTexto(u"Endereço"_s),
                 colunaTexto(u"Bairro"_s),             colunaTexto(u"Municipio"_s),      colunaTexto(u"UF"_s),
                 colunaTexto(u"Pais"_s),               colunaCep,                            colunaDataAtualizacao(12),
                 colunaOculta()};
    s.gridSql = u"SELECT CODPARTICIPANTE, CNPJCPF, RAZAOSOCIAL, INSCESTADUAL, INSCMUNICIPAL, ENDERECO, BAIRRO, MUNICIPIO, "
                "UF, PAIS, CEP, DATAATUALIZACAO, DATAATUALIZACAO FROM QZCadastroPJPF WHERE CODIGOEMP = ? "
                "ORDER BY CNPJCPF, RAZAOSOCIAL, CODPARTICIPANTE"_s;

    // Binds one of the check methods to this window. An empty answer accepts the value and a text
    // refuses it; the value comes by reference, so a check can also correct it.
    auto valida = [self](QString (frmTabQZEmp::*m)(QString&)) {
        return [self, m](QString& v) { return (self->*m)(v); };
    };

    Field data = campoDataAtualizacao(1);
    data.next = u"txtRazaoSocial"_s;
    Field razao = campoTexto(u"txtRazaoSocial"_s, u"Nome / Razão Social"_s, 70, u"Informe a Razão Social da Empresa"_s, 2, 0, 3);
    razao.validator = valida(&frmTabQZEmp::validaRazao);
    Field cep = campoTexto(u"txtCEP"_s, u"CEP"_s, 8, u"Informe o CEP da Empresa. F2 - Consulta"_s, 3);
    cep.kind = Kind::Masked;
    cep.mask = kPostalCodeMask;
    cep.validator = valida(&frmTabQZEmp::validaCep);
    Field rua = campoTexto(u"txtEndereço"_s, u"Endereço"_s, 60, u"Informe o Endereço da Empresa "_s, 4, 0, 3);
    Field bairro = campoTexto(u"txtBairro"_s, u"Bairro"_s, 20, u"Informe o Bairro"_s, 5);
    Field cidade = campoTexto(u"txtCidade"_s, u"Município"_s, 20, u"Informe o Município"_s, 5, 1);
    Field estado = campoTexto(u"txtEstado"_s, u"Estado"_s, 2, u"Informe o Estado da Empresa"_s, 6);
    estado.kind = Kind::Combo;
    estado.validateOnClick = true;
    estado.validator = valida(&frmTabQZEmp::validaEstado);
    Field pais = campoTexto(u"txtPais"_s, u"País"_s, 20, u"Informe o País da Empresa"_s, 6, 1);
    pais.kind = Kind::Combo;
    pais.validateOnClick = true;
    pais.validator = valida(&frmTabQZEmp::validaPais);
    // The stop after the country is a radio button, which is no configured field, so validaPais
    // moves the focus there itself.
    pais.next = u"-"_s;
    Field cgc = campoTexto(u"txtCGC"_s, u"CNPJ"_s, 14, u"Informe o CNPJ da Empresa"_s, 7, 1);
    cgc.kind = Kind::Masked;
    cgc.mask = kMascaraCnpj;
    cgc.validator = valida(&frmTabQZEmp::validaCnpj);
    Field cpf = campoTexto(u"txtCPF"_s, u"CPF"_s, 11, u"Informe o CPF do Cliente, Fornecedor, transportador, representante"_s,
                           7, 2);
    cpf.kind = Kind::Masked;
    cpf.mask = u"#########-##"_s;
    cpf.validator = valida(&frmTabQZEmp::validaCpf);
    Field ie = campoTexto(u"txtInscriçãoEstadual"_s, u"Inscrição Estadual"_s, 14, u"Informe a Inscrição Estadual da Empresa"_s, 8);
    ie.validator = valida(&frmTabQZEmp::validaInscricao);
    Field im = campoTexto(u"txtInscriçãoMunicipal"_s, u"Inscrição Municipal"_s, 14,
                          u"Informe a Inscrição Municipal da Empresa"_s, 8, 1);
    Field contato = campoTexto(u"txtContato"_s, u"Contato"_s, 20, u"Informe o nome do Contato"_s, 9);
    Field fone = campoTexto(u"txtTelefone"_s, u"Telefone"_s, 20, u"Informe o Telefone do Contato"_s, 9, 1);
    Field fax = campoTexto(u"txtFax"_s, u"Fax"_s, 20, u"Informe o número do Fax do Contato "_s, 10);
    Field cel = campoTexto(u"txtCelular"_s, u"Celular"_s, 20, u"Informe o número do Celular do Contato "_s, 10, 1);
    Field cargo = campoTexto(u"txtCargo"_s, u"Cargo"_s, 20, u"Informe o cargo do contato"_s, 11);
    Field cepPostal = campoTexto(u"txtCepPostal"_s, u"CEP Postal"_s, 8, u"Informe o CEP Postal da Empresa"_s, 11, 1);
    cepPostal.digitsOnly = true;
    Field caixa = campoTexto(u"txtCaixaPostal"_s, u"Caixa Postal"_s, 10, u"Informe a Caixa Postal da Empresa"_s, 12);
    Field email = campoTexto(u"txtEmail"_s, u"Endereço Eletrônico"_s, 55, u"Informe o endereço eletrônico"_s, 12, 1, 2);
    email.next = u"@botao"_s;
    for (Field* f : {&razao, &rua, &bairro, &cidade, &contato, &fone, &fax, &cel, &cargo, &caixa, &email}) f->freeText = true;
    // Each field shows its column; the writes go as the check before them padded them (see
    // normaliza), the e-mail at the column's 80 although 55 are typed. CNPJCPF, shown in two
    // fields by its length, is the window's own.
    const auto aparado = [](const QVariant& v) { return fields::rightTrimmed(v.toString()); };
    const auto cepMostrado = [](const QVariant& v) { return ZerosEsquerda(v.toString(), 8); };
    for (auto [f, coluna] : {std::pair{&razao, "RAZAOSOCIAL"}, {&cep, "CEP"}, {&rua, "ENDERECO"}, {&bairro, "BAIRRO"},
                             {&cidade, "MUNICIPIO"}, {&estado, "UF"}, {&pais, "PAIS"}, {&ie, "INSCESTADUAL"},
                             {&im, "INSCMUNICIPAL"}, {&contato, "CONTATO"}, {&fone, "TELEFONE"}, {&fax, "FAX"},
                             {&cel, "CELULAR"}, {&cargo, "CARGO"}, {&cepPostal, "CEPPOSTAL"}, {&caixa, "CAIXAPOSTAL"},
                             {&email, "EMAIL"}})
        f->column = QString::fromLatin1(coluna);
    for (Field* f : {&estado, &pais, &ie, &im}) f->shownAs = aparado;
    for (Field* f : {&cep, &cepPostal}) f->shownAs = cepMostrado;
    email.storedAs = [](const QString& v) { return QVariant(unquotedPadded(v, 80)); };
    s.fields = {data, razao, cep, rua, bairro, cidade, estado, pais, cgc, cpf, ie, im, contato, fone, fax, cel, cargo,
                cepPostal, caixa, email};
    return s;
}

frmTabQZEmp::frmTabQZEmp(QWidget* parent) : CodeTableWindow(especificacao(this), parent) {
    QGridLayout* g = layoutCampos();
    auto* tipo = new QGroupBox(u"Tipo"_s, this);
    auto* tl = new QHBoxLayout(tipo);
    m_fisica = new QRadioButton(u"Física"_s, tipo);
    m_juridica = new QRadioButton(u"Jurídica"_s, tipo);
    m_fisica->setObjectName(u"optClass"_s);
    m_fisica->setProperty("Index", 0);
    m_juridica->setObjectName(u"optClass"_s);
    m_juridica->setProperty("Index", 1);
    tl->addWidget(m_juridica);
    tl->addWidget(m_fisica);
    g->addWidget(tipo, 7, 0, 1, 2);
    for (QRadioButton* r : {m_fisica, m_juridica}) {
        r->installEventFilter(this);
        connect(r, &QRadioButton::clicked, this, [this, r] { defineTipo(r == m_juridica); });
    }
    encadeiaTab({controle(u"txtPais"_s), m_juridica, controle(u"txtCGC"_s)});

    QPushButton* nova = novoBotao(u"cmdNovaEmp"_s, u"&Nova Empresa"_s);
    connect(nova, &QPushButton::clicked, this, [this] { novaEmpresa(); });
    // Typing a code by hand turns the numbering off until limpar or an inclusion turns it on
    // again. textEdited is not emitted for text set by the program, so the code that novaEmpresa
    // writes leaves the button enabled.
    connect(campoChave(), &QLineEdit::textEdited, nova, [nova] { nova->setEnabled(false); });
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigParticipantes()); });

    const int largura = fontMetrics().horizontalAdvance(QLatin1Char('0')) * 24;
    for (const char* n : {"txtRazaoSocial", "txtEndereço", "txtEmail"}) controle(QString::fromUtf8(n))->setMinimumWidth(largura);
    defineTipo(true);
    listasPadrao();
}

// ---------------------------------------------------------------- state

bool frmTabQZEmp::juridica() const { return m_juridica->isChecked(); }

// An empty or foreign country answers false, and the document, CEP and city rules then relax. The
// padding makes "BRASIL" without trailing blanks equal to the constant.
bool frmTabQZEmp::nacional() const { return valor(u"txtPais"_s).leftJustified(20, u' ', true) == kPaisNacional; }

// Exactly one of the two document fields is enabled here, and the disabled one keeps its text.
// setChecked does not emit clicked, so this does not call itself again. In the validation mode the
// focus stays put, which carregaRegistro relies on when it loads a record.
void frmTabQZEmp::defineTipo(bool juridica) {
    (juridica ? m_juridica : m_fisica)->setChecked(true);
    controle(u"txtCPF"_s)->setEnabled(!juridica);
    controle(u"txtCGC"_s)->setEnabled(juridica);
    // A click moves on; an arrow's step, which clicks too, leaves the focus in the group.
    if (!modoValidacao() && !optionStepping()) controle(juridica ? u"txtCGC"_s : u"txtCPF"_s)->setFocus();
}

void frmTabQZEmp::listasPadrao() {
    // The key's focus-in reached at a run's pulse: the lists are read once the run has ended.
    if (LongRun::putOff(this, "listas", [this] { listasPadrao(); })) return;
    auto* estado = qobject_cast<QComboBox*>(controle(u"txtEstado"_s));
    auto* pais = qobject_cast<QComboBox*>(controle(u"txtPais"_s));
    try {
        // Both lists are read in full before either combo is cleared, so a failing query leaves
        // the old entries in place.
        QStringList ufs, paises;
        QSqlQuery q = gBancoDados().select(u"SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO"_s);
        while (q.next()) ufs << q.value(0).toString();
        QSqlQuery p = gBancoDados().select(
            u"SELECT DISTINCT ABREVIADA_PAIS FROM GRLAPAIS WHERE ABREVIADA_PAIS IS NOT NULL ORDER BY ABREVIADA_PAIS"_s);
        while (p.next()) paises << p.value(0).toString().left(20);
        estado->clear();
        estado->addItems(ufs);
        pais->clear();
        pais->addItems(paises);
    } catch (const DatabaseError& e) {
        erroFatal(e);
        return;
    }
    // The defaults go in after the entries, since refilling a combo drops its selection. This also
    // runs when the key gets the focus, so an earlier choice goes back to the default then.
    setValor(u"txtPais"_s, kPaisNacional.trimmed());
    setValor(u"txtEstado"_s, EstadoEmpresa());
}

// ---------------------------------------------------------------- numbering, CEP register

void frmTabQZEmp::novaEmpresa() {
    // Clearing and closing are locked while the query runs, and both ways out unlock them again.
    // The code below stays the proposal when the register has no usable code yet.
    habilitaLimparFim(false);
    QString codigo = u"00000000000001"_s;
    try {
        // The bounds compare text, so they can also let through codes with letters; the length
        // test drops the codes shorter than 14 and the LIKE those with a blank inside. What
        // remains comes highest first, so the loop can stop at the first code made of digits
        // alone.
        QSqlQuery q = gBancoDados().select(
            u"SELECT CODPARTICIPANTE FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE >= ? "
            "AND CODPARTICIPANTE <= ? AND RTRIM(CODPARTICIPANTE) NOT LIKE '% %' AND %1(RTRIM(CODPARTICIPANTE)) = 14 "
            "ORDER BY CODPARTICIPANTE DESC"_s.arg(FuncaoTamanho()),
            {gSessao().gCodigoEmp, u"00000000000000"_s, u"99999999999999"_s});
        static const QRegularExpression digitos(u"^\\d{14}$"_s);
        // The highest code of 14 digits (bounds of 14 characters: ten nines would leave out
        // every code from 99999999990000 up); one with other characters has no number to follow.
        while (q.next()) {
            const QString c = q.value(0).toString();
            if (!digitos.match(c).hasMatch()) continue;
            const qulonglong n = c.toULongLong();
            // The top code stays as it is, since adding one would need 15 digits. Otherwise
            // 00000000000041 gives 00000000000042; a code of all zeros leaves the starting
            // 00000000000001.
            if (n >= 99999999999999ULL) codigo = u"99999999999999"_s;
            else if (n > 0) codigo = ZerosEsquerda(QString::number(n + 1), 14);
            break;
        }
    } catch (const DatabaseError& e) {
        habilitaLimparFim(true);
        erroFatal(e);
        return;
    }
    setValor(kChave, codigo);
    habilitaLimparFim(true);
    campoChave()->setFocus();
}

void frmTabQZEmp::recebeCEP(const QString& cep) {
    // The window must be enabled first, because a disabled widget does not accept the focus.
    setEnabled(true);
    setValor(u"txtCEP"_s, cep);
    controle(u"txtCEP"_s)->setFocus();
}

// ---------------------------------------------------------------- validators

QString frmTabQZEmp::validaRazao(QString& v) {
    if (v.trimmed().isEmpty()) return u"Razão Social não pode ser brancos"_s;
    // For a new participant the CEP comes next, because a known CEP fills in the address; in a
    // change the focus goes straight to the address.
    proximoFoco(botao(u"cmdIncluir"_s)->isEnabled() ? u"txtCEP"_s : u"txtEndereço"_s);
    return {};
}

QString frmTabQZEmp::validaCep(QString& v) {
    auto existe = [](const QString& cep) {
        return gBancoDados().first(u"SELECT * FROM CEP WHERE CEP = ?"_s, {cep});
    };
    try {
        // Before a write the CEP is only padded and looked up: the address is not touched, and a
        // foreign participant's CEP passes unchecked.
        if (modoValidacao()) {
            if (!nacional()) return {};
            if (!numerico(v)) return kMsgCep;
            v = ZerosEsquerda(v, 8);
            return existe(v) ? QString() : kMsgCep;
        }
        if (!numerico(v)) return kMsgCep;
        v = ZerosEsquerda(TiraApostrofo(v), 8);
        const auto r = existe(v);
        if (!r) {
            // An unknown CEP typed for a new participant is still refused, but kept in a property.
            // eventFilter picks it up after the check has returned and opens the CEP register, so
            // no window opens in the middle of a check.
            if (botao(u"cmdIncluir"_s)->isEnabled()) setProperty("cepPendente", v);
            return kMsgCep;
        }
        // Address data is copied only while including, so a change does not overwrite what the
        // record holds. City and district are cut to 20, the width they are stored with.
        if (botao(u"cmdIncluir"_s)->isEnabled()) {
            const auto col = [&](const char* c) { return fields::rightTrimmed(r->value(QLatin1String(c)).toString()); };
            setValor(u"txtEndereço"_s, col("ENDERECO"));
            setValor(u"txtCidade"_s, col("CIDADE").left(20));
            setValor(u"txtBairro"_s, col("BAIRRO").left(20));
            setValor(u"txtEstado"_s, col("UF"));
        }
        proximoFoco(u"txtEndereço"_s);
        return {};
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
}

QString frmTabQZEmp::validaEstado(QString& v) {
    v = unquotedPadded(itemCode(v), 2);
    try {
        if (!gBancoDados().exists(u"SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"_s, {v}))
            return u"Estado inválido"_s;
        // The city has no check of its own; it is tested here, against the state just accepted,
        // and a blank one is refused too. The refusal belongs to the state field, so the focus is
        // redirected to the city, where the correction is made. Foreign participants skip all of
        // it.
        if (nacional()) {
            // The field holds 20 characters of a name that may have 30: a municipality of the
            // state whose first 20 characters are these is the one meant.
            const QString cidade = fields::rightTrimmed(valor(u"txtCidade"_s).left(20));
            if (cidade.isEmpty() ||
                !gBancoDados().exists(u"SELECT 1 FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? "
                                      "AND RTRIM(SUBSTR(MUNICIPIO, 1, 20)) = ?"_s,
                                      {v, cidade})) {
                redirecionaFoco(u"txtCidade"_s);
                return u"Cidade inválida, verifique e corrija."_s;
            }
        }
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    proximoFoco(u"txtPais"_s);
    return {};
}

QString frmTabQZEmp::validaPais(QString& v) {
    v = unquotedPadded(v, 20);
    try {
        if (!gBancoDados().exists(u"SELECT ABREVIADA_PAIS FROM GRLAPAIS WHERE RTRIM(ABREVIADA_PAIS) = ?"_s,
                                  {fields::rightTrimmed(v)}))
            return u"País inválido"_s;
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!modoValidacao()) m_juridica->setFocus();
    return {};
}

QString frmTabQZEmp::validaCnpj(QString& v) {
    v = ZerosEsquerda(NormalizaCnpj(TiraApostrofo(v)), 14);
    const bool cpfHabilitado = controle(u"txtCPF"_s)->isEnabled();
    if (!nacional()) {
        v = kZerosCnpj;
        if (cpfHabilitado) proximoFoco(u"txtCPF"_s);
        return {};
    }
    // CnpjValido is given 15 characters, hence the extra zero in front. All zeros are spared the
    // repeated-digit test because they stand for no CNPJ; whether one is required is decided in
    // validacaoPreGravacao.
    if (!CnpjValido(u'0' + v) || (v != kZerosCnpj && CpfCnpjRepetido(v))) return u"CNPJ inválido"_s;
    if (v == kZerosCnpj) {
        if (cpfHabilitado) proximoFoco(u"txtCPF"_s);
        return {};
    }
    // The notice appears after typing and not again at the write, and it does not refuse the
    // value, unlike the duplicate CPF in validaCpf. The record's own code is left out, otherwise a
    // change would report itself.
    if (!modoValidacao()) {
        try {
            // Branches share a CNPJ: the others are only shown.
            QSqlQuery q = gBancoDados().select(
                u"SELECT CODPARTICIPANTE, RAZAOSOCIAL FROM QZCadastroPJPF WHERE CODIGOEMP = ? "
                "AND CODPARTICIPANTE <> ? AND CNPJCPF = ?"_s,
                {gSessao().gCodigoEmp, chave().leftJustified(14, u' ', true), v.leftJustified(14)});
            QString lista;
            while (q.next())
                lista += fields::rightTrimmed(q.value(0).toString()) + u'-' + fields::rightTrimmed(q.value(1).toString()) +
                         u'\n';
            if (!lista.isEmpty())
                DialogService::instance().message(this, u"CNPJ cadastrado para outra empresa\n"_s + lista, MsgIcon::None);
        } catch (const DatabaseError& e) {
            return erroFatal(e);
        }
    }
    proximoFoco(u"txtInscriçãoEstadual"_s);
    return {};
}

QString frmTabQZEmp::validaCpf(QString& v) {
    v = ZerosEsquerda(TiraApostrofo(v), 11);
    // A CNPJ takes precedence: when one is filled in, or the participant is foreign, the CPF is
    // reset to zeros. At the write this is not reached with both filled, because
    // validacaoPreGravacao refuses that first.
    if (!nacional() || ZerosEsquerda(valor(u"txtCGC"_s), 14) != kZerosCnpj) {
        v = kZerosCpf;
        proximoFoco(u"txtInscriçãoEstadual"_s);
        return {};
    }
    if (!CpfValido(v) || (v != kZerosCpf && CpfCnpjRepetido(v))) return u"CPF inválido"_s;
    if (v == kZerosCpf) {
        if (controle(u"txtCGC"_s)->isEnabled()) proximoFoco(u"txtCGC"_s);
        return {};
    }
    try {
        // CNPJCPF stores 14 characters, so the 11 digits are compared with three blanks added. A
        // hit on another code under the same CODIGOEMP refuses the value, in the validation pass
        // as well.
        if (gBancoDados().exists(u"SELECT 1 FROM QZCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE <> ? AND CNPJCPF = ?"_s,
                                 {gSessao().gCodigoEmp, chave().leftJustified(14, u' ', true), v.leftJustified(14)}))
            return u"CPF cadastrado para outra pessoa, verifique e corrija."_s;
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    proximoFoco(u"txtInscriçãoEstadual"_s);
    return {};
}

QString frmTabQZEmp::validaInscricao(QString& v) {
    const QString estado = codigoLista(u"txtEstado"_s).leftJustified(2);
    if (estado.trimmed().isEmpty() || v.trimmed().isEmpty() || !nacional()) {
        proximoFoco(u"txtInscriçãoMunicipal"_s);
        return {};
    }
    const QString digitos = SomenteDigitos(v);
    const int r = ValidaInscricaoEstadual(digitos.isEmpty() ? v.trimmed() : digitos, estado);
    if (r == 1) return u"Inscrição Estadual inválida para "_s + estado + u'.';
    if (r != 0) {
        iconeFalha(MsgIcon::None);
        return u"Error code is :"_s + QString::number(r);
    }
    proximoFoco(u"txtInscriçãoMunicipal"_s);
    return {};
}

// ---------------------------------------------------------------- validation pass and writes

void frmTabQZEmp::normaliza() {
    // Brings the fields to their stored form before the checks read them. An empty CNPJ becomes 14
    // zeros and an empty CPF 11, without which the comparisons with the zero constants in
    // validacaoPreGravacao would take an empty field for a document.
    setValor(u"txtCGC"_s, ZerosEsquerda(TiraApostrofo(valor(u"txtCGC"_s)), 14));
    setValor(u"txtCPF"_s, ZerosEsquerda(TiraApostrofo(valor(u"txtCPF"_s)), 11));
    setValor(u"txtCEP"_s, ZerosEsquerda(TiraApostrofo(valor(u"txtCEP"_s)), 8));
    setValor(u"txtCepPostal"_s, ZerosEsquerda(TiraApostrofo(valor(u"txtCepPostal"_s)), 8));
    for (const auto& [nome, largura] : larguras()) {
        const QString n = QString::fromUtf8(nome);
        setValor(n, unquotedPadded(valor(n), largura));
    }
}

// Stops at the first refusal, so one problem is told at a time. normaliza must come first, and the
// country must be accepted before nacional decides whether a document is required. The state is
// checked before the country, so its city test uses the country as it stands in the field.
bool frmTabQZEmp::validacaoPreGravacao() {
    auto recusa = [this](const QString& msg, const QString& foco) {
        DialogService::instance().message(this, msg, MsgIcon::Warning);
        if (QWidget* w = controle(foco); w && w->isEnabled()) w->setFocus();
        return false;
    };
    normaliza();
    if (!validaEmModo(kChave)) return false;
    if (!validaEmModo(u"txtDataAtual"_s)) return false;
    if (valor(u"txtRazaoSocial"_s).trimmed().isEmpty())
        return recusa(u"Razao Social inválida, não pode estar em branco"_s, u"txtRazaoSocial"_s);
    if (!validaEmModo(u"txtInscriçãoEstadual"_s)) return false;
    if (!validaEmModo(u"txtCEP"_s)) {
        controle(u"txtCEP"_s)->setFocus();
        return false;
    }
    if (valor(u"txtEstado"_s).trimmed().isEmpty() || !validaEmModo(u"txtEstado"_s)) {
        if (!invalido(u"txtEstado"_s)) controle(u"txtEstado"_s)->setFocus();
        return false;
    }
    // The country is told once: at the write, by the write's own words.
    QString pais = valor(u"txtPais"_s);
    bool paisValido = false;
    comModo(u"V"_s, [&] { paisValido = !pais.trimmed().isEmpty() && validaPais(pais).isEmpty(); });
    setValor(u"txtPais"_s, pais);
    if (!paisValido) return recusa(u"Verifique o pais."_s, u"txtPais"_s);
    if (nacional()) {
        const bool semCnpj = valor(u"txtCGC"_s) == kZerosCnpj;
        const bool semCpf = valor(u"txtCPF"_s) == kZerosCpf;
        // Equal flags mean that both documents are missing or that both are filled in; either is
        // refused. With a CNPJ and a zero CPF, semCnpj is false and semCpf true, and the check of
        // the CNPJ runs.
        if (semCnpj == semCpf) return recusa(u"CNPJ ou CPF deverá ser informado para a Empresa Nacional."_s, u"txtCGC"_s);
        if (!validaEmModo(semCnpj ? u"txtCPF"_s : u"txtCGC"_s)) return false;
    }
    return true;
}

// CNPJCPF holds the CNPJ or, without one, the CPF: one column behind two fields.
QList<QPair<QString, QVariant>> frmTabQZEmp::valoresGravacao() {
    const QString cnpj = valor(u"txtCGC"_s);
    // A CPF goes out as its 11 digits and three blanks, which carregaRegistro recognises by the
    // trimmed length. With neither document, 11 zeros are written the same way, and the record
    // loads again as a natural person without CPF.
    const QString documento = cnpj != kZerosCnpj && !cnpj.trimmed().isEmpty() ? cnpj : valor(u"txtCPF"_s);
    return CodeTableWindow::valoresGravacao() << qMakePair(u"CNPJCPF"_s, QVariant(documento.leftJustified(14, u' ', true)));
}

// ---------------------------------------------------------------- record, clear, keys

void frmTabQZEmp::chaveValidada(bool existe) {
    // The defaults are for a new code. In the validation pass the key is checked again for a
    // record about to be included, and setting them then would wipe the document and date typed.
    if (existe || modoValidacao()) return;
    setValor(u"txtCGC"_s, kZerosCnpj);
    setValor(u"txtCPF"_s, kZerosCpf);
    setValor(u"txtDataAtual"_s, hojeDDMMAAAA());
}

// CNPJCPF goes to the CNPJ or the CPF by its length, which also sets the kind of person.
void frmTabQZEmp::carregaRegistro(const QSqlRecord& r) {
    CodeTableWindow::carregaRegistro(r);
    const QString doc = r.value(u"CNPJCPF"_s).toString();
    // At most 11 characters after the trim is a natural person, an empty column included. The
    // other field gets zeros, so the two are not both filled.
    const bool pessoa = doc.trimmed().size() <= 11;
    setValor(u"txtCGC"_s, pessoa ? kZerosCnpj : doc.left(14));
    setValor(u"txtCPF"_s, pessoa ? doc.left(11) : kZerosCpf);
    comModo(u"V"_s, [&] { defineTipo(!pessoa); });
}

void frmTabQZEmp::limpaCampos() {
    for (const auto& [nome, largura] : larguras()) setValor(QString::fromUtf8(nome), QString());
    for (const char* n : {"txtEstado", "txtPais", "txtDataAtual"}) setValor(QString::fromUtf8(n), QString());
    setValor(u"txtCGC"_s, kZerosCnpj);
    setValor(u"txtCPF"_s, kZerosCpf);
    setValor(u"txtCEP"_s, u"00000000"_s);
    setValor(u"txtCepPostal"_s, u"0"_s);
}

void frmTabQZEmp::depoisGravar(bool inclusao) {
    if (inclusao) botao(u"cmdNovaEmp"_s)->setEnabled(true);
}

void frmTabQZEmp::limpar() {
    CodeTableWindow::limpar();
    // Comes after the base's clearing, so that the default country and state are not wiped by it.
    listasPadrao();
    botao(u"cmdNovaEmp"_s)->setEnabled(true);
}

bool frmTabQZEmp::consultaF2(const QString& upperName) {
    auto edit = [this](const QString& n) { return qobject_cast<QLineEdit*>(controle(n)); };
    if (upperName == u"TXTCEP"_s) {
        gSessao().gTituloConsulta = u"Selecione um CEP"_s;
        frmBuscaCEP::consulta(this, edit(u"txtCEP"_s));
        controle(u"txtCEP"_s)->setFocus();
        return true;
    }
    if (upperName == u"TXTCIDADE"_s) {
        const QString estado = codigoLista(u"txtEstado"_s);
        QString sql = u"SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI"_s;
        QVariantList params;
        if (!estado.trimmed().isEmpty()) {
            sql += u" WHERE UNIDADE_FEDERACAO = ?"_s;
            params << estado.leftJustified(2);
        }
        sql += u" ORDER BY 2,1 "_s;
        consultaCodigo(this, edit(u"txtCidade"_s), u"Selecione uma Cidade"_s, sql, params);
        return true;
    }
    return false;
}

bool frmTabQZEmp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == campoChave()) listasPadrao();
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool teclaEnter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (teclaEnter && (watched == m_fisica || watched == m_juridica)) {
            defineTipo(watched == m_juridica);
            return true;
        }
        if (teclaEnter && watched == controle(u"txtCEP"_s)) {
            // The check runs inside enter and may leave cepPendente behind. The property is read
            // and cleared before the other window opens, so a later Enter acts only on what its
            // own check leaves.
            enter(u"txtCEP"_s);
            const QString pendente = property("cepPendente").toString();
            setProperty("cepPendente", QVariant());
            if (!pendente.isEmpty()) {
                if (ganchoCep()) ganchoCep()(this, pendente);
                else frmTabQZCep::abreParaCadastro(this, frmTabQZCep::kCadastroCliente);
            }
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn && (watched == m_fisica || watched == m_juridica))
        if (QLabel* h = comentario()) h->setText(u"Selecione o tipo."_s);
    return CodeTableWindow::eventFilter(watched, event);
}

}  // namespace vexqz
