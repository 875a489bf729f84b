/*
 * Sets up the employee register on the generic register window, with rows identified by company,
 * unit and registration. The constructor describes fields, grid and key in a Config and hands it
 * to build; from then on the frame calls back into the validators and the overridden hooks. The
 * dates are checked as a chain, birth, admission, dismissal, and a CPF may appear only once within
 * a unit. The unit's name is kept in a label outside the Config, so the methods that load or clear
 * a record look after it separately.
 */
#include "in86/payroll/frmMovQZFolFEmp.h"

#include <QKeyEvent>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "tools/Consulta.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/assets/RegrasBens.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/payroll/ArquivosFolha.h"
#include "in86/payroll/RegrasFolha.h"
#include "platform/Database.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::calendarDate, in86::campoTexto, in86::colunaData,
    in86::colunaOculta, in86::ConfigEmpregados, in86::FocaUnidade, in86::JanelaGeradorIN86,
    in86::NormalizaCpf, in86::RegraAdmissao, in86::RegraCpf, in86::RegraDataEmpregado,
    in86::RegraDemissao, in86::RegraDependentes, in86::unitKeyLink;

namespace {

// These names both create the fields and steer validaData, so the two uses cannot drift apart.
const QString kNascimento = u"txtNascimento"_s;
const QString kAdmissao = u"txtAdmissao"_s;
const QString kDemissao = u"txtDemissao"_s;

// The dismissal gets no text because validaData accepts it blank before asking. For a required
// date an empty answer here would make a blank pass, since an empty message means accepted.
QString mensagemVazia(const QString& campo) {
    if (campo == u"txtDataAtual"_s) return u"Informe a data de inclusão/alteração do registro."_s;
    if (campo == kNascimento) return u"Informe a data de nascimento."_s;
    if (campo == kAdmissao) return u"Informe a data de admissão."_s;
    return {};
}

}  // namespace

// Checks one date and, for admission and dismissal, the dates it depends on. With birth 01011990
// and admission 05032020, a dismissal of 04032020 passes the date rule and is refused at the last
// step; 05032020 is accepted. Only v is normalised for the caller: the earlier dates are read into
// local copies.
QString frmMovQZFolFEmp::validaData(const QString& nome, QString& v) {
    const QDate hoje = DataServidor().date();
    // A blank dismissal ends the check here, so birth and admission are not looked at on its
    // account.
    if (nome == kDemissao && v.trimmed().isEmpty()) {
        v.clear();
        return {};
    }
    if (const QString m = RegraDataEmpregado(v, mensagemVazia(nome), hoje); !m.isEmpty()) return m;
    if (nome != kAdmissao && nome != kDemissao) return {};
    // The earlier dates are checked first; their refusal takes the focus to them.
    QString nascimento = valor(kNascimento);
    if (const QString m = RegraDataEmpregado(nascimento, mensagemVazia(kNascimento), hoje); !m.isEmpty()) {
        redirecionaFoco(kNascimento);
        return m;
    }
    if (nome == kAdmissao) return RegraAdmissao(nascimento, v);
    QString admissao = valor(kAdmissao);
    // The second assignment runs only when the admission is a valid date, so m holds the first
    // refusal, either of the date itself or of its order after the birth.
    if (QString m = RegraDataEmpregado(admissao, mensagemVazia(kAdmissao), hoje); !m.isEmpty() ||
                                                                                  !(m = RegraAdmissao(nascimento, admissao)).isEmpty()) {
        redirecionaFoco(kAdmissao);
        return m;
    }
    return RegraDemissao(admissao, v);
}

// The rule runs first, so the query sees a normalised number. Leaving out the registration being
// edited lets an employee keep his own CPF, and the search stays within the unit: the same CPF may
// exist in another one.
QString frmMovQZFolFEmp::validaCpf(QString& cpf) {
    if (const QString m = RegraCpf(cpf); !m.isEmpty()) return m;
    // Padded to 14 to match what storedAs writes; the values follow the order of the question
    // marks.
    const QVariantList params{gSessao().gCodigoEmp, elo(config().keyChain.first()), chave(),
                              cpf.leftJustified(14, u' ')};
    if (gBancoDados().exists(u"SELECT 1 FROM QZFolEmpre WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND REGEMPREGADO <> ? "
                             "AND CPF = ?"_s,
                             params))
        return u"CPF cadastrado para outro empregado na Unidade, verifique e corrija."_s;
    return {};
}

// The order matters: the Config must be complete before build, while the description label, the
// extra buttons and the initial values need the window that build has set up.
frmMovQZFolFEmp::frmMovQZFolFEmp(QWidget* parent) : RegisterWindow(parent) {
    const QString empresa = gSessao().gCodigoEmp;
    Config c;
    c.windowName = u"frmMovQZFolFEmp"_s;
    c.buttonOrder = {.importBeforeGenerate = true};
    c.title = u"Cadastro de Empregados"_s;
    c.table = u"QZFolEmpre"_s;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {empresa};
    // The label is created only after build, so it is looked up at each call and the test covers a
    // call made before it exists.
    c.keyChain = {unitKeyLink([this](const QString& nome) {
        if (auto* d = findChild<QLabel*>(u"lblDescUnidade"_s)) d->setText(nome);
    })};
    c.keyColumn = u"REGEMPREGADO"_s;
    c.keyWidth = 12;
    c.keyLabel = u"Registro do Empregado"_s;
    c.keyControlName = u"txtRegEmpregado"_s;
    c.keyLabelName = u"lblRegEmpregado"_s;
    c.keyHint = u"Informe o Registro do Empregado."_s;
    c.blankKeyMessage = u"Registro inválido, não pode ser brancos"_s;
    // F2 on the registration lists the employees of the unit typed (consultaF2).

    Field atual = calendarDate(u"txtDataAtual"_s, u"Inclusão / Ult. Atualização"_s, u"DATAATUALIZACAO"_s,
                       u"Informe a data de inclusão/alteração para o registro. F2 - Consulta o Calendário."_s);
    Field nome = campoTexto(u"txtRazaoSocial"_s, u"Nome / Razão Social"_s, 70, u"Informe o Nome do Empregado"_s);
    nome.column = u"NOME"_s;
    nome.freeText = true;
    nome.pad = Pad::Blank;
    // Enter and the check before a write refuse a blank name, each in its own words.
    nome.validator = [this](QString& v) {
        if (!v.trimmed().isEmpty()) return QString();
        return modoValidacao() ? u"Nome/Razao Social inválida, não pode estar em branco"_s
                               : u"Nome não pode ser brancos"_s;
    };
    nome.span = 3;
    Field cpf = campoTexto(u"txtCPF"_s, u"CPF"_s, 0, u"Informe o CPF do Empregado"_s);
    cpf.kind = FieldKind::Masked;
    cpf.mask = u"#########-##"_s;
    // Stored as typed, blank-padded to the column's 14 (the width of a CNPJ).
    cpf.column = u"CPF"_s;
    // Takes off the blanks that storedAs adds: 11 digits and 3 blanks in the column show as the 11
    // digits.
    cpf.shownAs = [](const QVariant& v) { return v.toString().left(11); };
    cpf.storedAs = [](const QString& v) { return QVariant(NormalizaCpf(v).leftJustified(14, u' ')); };
    cpf.validator = [this](QString& v) { return validaCpf(v); };
    Field nascimento = calendarDate(kNascimento, u"Nascimento"_s, u"NASCIMENTO"_s, u"Informe a data de nascimento. F2 - Consulta o Calendário."_s);
    Field admissao = calendarDate(kAdmissao, u"Admissão"_s, u"ADMISSAO"_s, u"Informe a data de admissão. F2 - Consulta o Calendário."_s);
    Field demissao = calendarDate(kDemissao, u"Demissão"_s, u"DEMISSAO"_s, u"Informe a data de demissão. F2 - Consulta o Calendário."_s);
    // The name is captured by value because the lambda outlives these local fields. The validators
    // must be set before c.fields copies the fields below.
    for (Field* f : {&atual, &nascimento, &admissao, &demissao}) {
        const QString n = f->name;
        f->validator = [this, n](QString& v) { return validaData(n, v); };
    }
    atual.next = u"txtRazaoSocial"_s;
    Field funcao = campoTexto(u"txtFunção"_s, u"Função"_s, 20, u"Informe a função do empregado."_s);
    funcao.column = u"FUNCAO"_s;
    funcao.freeText = true;
    funcao.pad = Pad::Blank;
    Field dependentes = campoTexto(u"txtDependentes"_s, u"Nº Dependentes"_s, 3, u"Informe o número de dependentes para fins de IRRF."_s);
    dependentes.column = u"DEPENDENTES"_s;
    dependentes.number = true;
    dependentes.shownAs = [](const QVariant& v) { return QString::number(v.toLongLong()); };
    // toInt gives 0 for text that is not a whole number, so the column depends on the validator
    // having run first.
    dependentes.storedAs = [](const QString& v) { return QVariant(v.trimmed().toInt()); };
    dependentes.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraDependentes(v);
    };
    dependentes.next = u"@botao"_s;
    atual.row = 2;
    nome.row = 3;
    cpf.row = 4;
    nascimento.row = 5;
    admissao.row = 5;
    admissao.col = 1;
    demissao.row = 5;
    demissao.col = 2;
    funcao.row = 6;
    dependentes.row = 6;
    dependentes.col = 1;
    // The fields are copied here; later changes to the local variables would not reach the window.
    c.fields = {atual, nome, cpf, nascimento, admissao, demissao, funcao, dependentes};
    c.hintIncluir = u"Incluir um novo Empregado no cadastro"_s;
    c.hintAlterar = u"Alterar os dados de um Empregado no cadastro"_s;
    c.hintExcluir = u"Excluir Empregado do cadastro"_s;
    c.gridHint = u"Selecione a coluna para ordenação, selecione a linha para alteração. F2-Copia seleção"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = QString(12, u' ');
    c.wrapHigh = QString(12, u'Z');
    c.clearAfterRefusal = true;
    GridColumn cpfCol = colunaTexto(u"CPF"_s);
    cpfCol.format = [](const QVariant& v) { return FormataCpf(v.toString().trimmed()); };
    GridColumn dep = colunaTexto(u"Dependentes"_s);
    dep.align = 7;
    // Columns match the SELECT by position, counted from 0. The visible dates at 6 to 9 name
    // columns 10 to 13, hidden ones where the same dates are selected again. Inserting a column
    // means renumbering these and the stretch column 3, the name.
    c.columns = {colunaCodigo(u"Unidade"_s), colunaCodigo(u"Reg. Empregado"_s), cpfCol, colunaTexto(u"Nome"_s),
                 colunaTexto(u"Função"_s), dep, colunaData(u"Nascimento"_s, 10), colunaData(u"Admissão"_s, 11),
                 colunaData(u"Demissão"_s, 12), colunaData(u"Inclusão/Ult. Atualização"_s, 13), colunaOculta(),
                 colunaOculta(), colunaOculta(), colunaOculta()};
    c.stretchColumns = {3};
    // Lists the employees of every unit of the company, whatever unit is typed in the key.
    c.gridSql = u"SELECT CODIGOUNIDADE, REGEMPREGADO, CPF, NOME, FUNCAO, DEPENDENTES, NASCIMENTO, ADMISSAO, DEMISSAO, "
                "DATAATUALIZACAO, NASCIMENTO, ADMISSAO, DEMISSAO, DATAATUALIZACAO FROM QZFolEmpre WHERE CODIGOEMP = ? "
                "ORDER BY CPF, NOME"_s;
    in86RegisterDefaults(c);
    build(c);
    auto* descUnidade = new QLabel(this);
    descUnidade->setObjectName(u"lblDescUnidade"_s);
    // Row 0 is the unit's row; the column span of -1 stretches the label to the right edge of the
    // grid.
    layoutCampos()->addWidget(descUnidade, 0, 2, 1, -1);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    // The generator window and its configuration are built only when the function is called, not
    // with this window.
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigEmpregados()); });
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
    resize(980, 620);
}

void frmMovQZFolFEmp::limpar() {
    RegisterWindow::limpar();
    if (auto* d = findChild<QLabel*>(u"lblDescUnidade"_s)) d->clear();
}

// The zero CPF is only a starting value: RegraCpf refuses it, so a real one must be typed. Zero
// dependants is a valid answer and may stay.
void frmMovQZFolFEmp::limpaCampos() {
    RegisterWindow::limpaCampos();
    setValor(u"txtCPF"_s, u"00000000000"_s);
    setValor(u"txtDependentes"_s, u"0"_s);
}

// The fields are the frame's; the unit's name beside its code is not a column of the row.
void frmMovQZFolFEmp::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    if (auto* d = findChild<QLabel*>(u"lblDescUnidade"_s))
        d->setText(NomeUnidade(gSessao().gCodigoEmp, r.value(u"CODIGOUNIDADE"_s).toString(), QString()).trimmed());
}

// Prepares a new registration with the zero CPF and today's date. An existing record keeps its own
// values, and the check before a write must not overwrite what was typed, hence the early return.
void frmMovQZFolFEmp::chaveValidada(bool existe) {
    if (existe || modoValidacao()) return;
    setValor(u"txtCPF"_s, u"00000000000"_s);
    setValor(u"txtDataAtual"_s, DataServidor().date().toString(u"ddMMyyyy"_s));
}

// Payroll lines are counted for this unit only; the same registration in another unit does not
// hold back the deletion.
QList<RegisterWindow::Guard> frmMovQZFolFEmp::guardas() {
    return {{u"SELECT count(*) FROM QZFolPagam WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND REGEMPREGADO = ?"_s,
             {gSessao().gCodigoEmp, elo(config().keyChain.first()), chave()},
             u"Empregado não pode ser excluido, há registros associados a ele."_s}};
}

void frmMovQZFolFEmp::vaiParaChave() {
    // The key starts at its first link.
    carregaGrade();
    desabilitaManutencao();
    FocaUnidade(controle(u"txtUnidade"_s));
}

// False tells the caller that the field has no look-up here. The list is ordered by its second
// column, the name, and depends on the unit already being typed.
bool frmMovQZFolFEmp::consultaF2(const QString& upperName) {
    if (upperName != u"TXTREGEMPREGADO"_s) return false;
    // Only the unit's employees: another unit's registration would open a new employee here.
    consultaCodigo(this, campoChave(), u"Selecione um Registro de Empregado"_s,
                        u"SELECT DISTINCT RegEmpregado AS Codigo, Nome FROM QZFolEmpre WHERE CODIGOEMP = ? AND "
                        "CODIGOUNIDADE = ? ORDER BY 2"_s,
                        {gSessao().gCodigoEmp, elo(config().keyChain.first())});
    return true;
}

// Returning true stops the key from reaching the field. The cast is valid only after the event
// type is tested, and other events must go on to the frame, which has its own handling.
bool frmMovQZFolFEmp::eventFilter(QObject* watched, QEvent* event) {
    // The registration has no fixed look-up: its F2 depends on the unit typed.
    if (watched == campoChave() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2)
        return consultaF2(u"TXTREGEMPREGADO"_s);
    return RegisterWindow::eventFilter(watched, event);
}

}  // namespace vexqz
