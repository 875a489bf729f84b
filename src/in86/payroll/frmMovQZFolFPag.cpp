/*
 * Sets up the payroll-line register window. The constructor describes the key chain, the code key
 * and the fields in a Config, build() turns them into controls, and the base window then calls the
 * overrides. The descriptions beside the keys are plain labels: validators fill them while the
 * user types, carregaRegistro fills them from a loaded row, and limpaCampos empties them. Whatever
 * the window is to contain must be in the Config before build(), and controls are reached by name
 * only after it.
 */
#include "in86/payroll/frmMovQZFolFPag.h"

#include <QComboBox>
#include <QLabel>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Valor.h"
#include "tools/Consulta.h"
#include "in86/assets/ParametrosImportacao.h"
#include "in86/assets/RegrasBens.h"
#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/payroll/ArquivosFolha.h"
#include "in86/payroll/RegrasFolha.h"
#include "platform/Database.h"
#include "in86/frame/In86Window.h"
#include "in86/frame/UnitRegisterWindow.h"

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::adicionaImportacaoGeracao, in86::ConfigFolha, in86::DescricaoTipoFolha,
    in86::FocaUnidade, in86::JanelaGeradorIN86, in86::ofereceOpcoes, in86::RegraDataFolha,
    in86::RegraIndicadorPD, in86::RegraTipoFolha, in86::RegraValorFolha, in86::rowDescription,
    in86::storedDate, in86::storedNumber, in86::unitKeyLink;

// The label is searched by object name at each call, and one that is not found is skipped without
// a message, so a name spelt differently here and in rowDescription simply shows nothing.
void frmMovQZFolFPag::descreve(const QString& label, const QString& texto) {
    if (auto* d = findChild<QLabel*>(label)) d->setText(texto.trimmed());
}

frmMovQZFolFPag::frmMovQZFolFPag(QWidget* parent) : RegisterWindow(parent) {
    const QString empresa = gSessao().gCodigoEmp;
    Config c;
    c.windowName = u"frmMovQZFolFPag"_s;
    c.title = u"Cadastro de Folha de Pagamento"_s;
    c.table = u"QZFolPagam"_s;
    c.scopeColumns = {u"CODIGOEMP"_s};
    c.scopeValues = {empresa};
    KeyField unidade = unitKeyLink([this](const QString& nome) { descreve(u"lblDescUnidade"_s, nome); });
    // Two characters may be typed, so that a type "13" is refused instead of read as "1".
    KeyField tipo{.name = u"txtTipoFolha"_s, .label = u"Tipo de Folha"_s, .column = u"TIPOFOLHA"_s, .width = 2,
                  .pad = Pad::None, .hint = u"Informe o Tipo de Folha conforme opções."_s,
                  .validator = [this](QString& v) {
                      iconeFalha(MsgIcon::None);
                      const QString m = RegraTipoFolha(v);
                      // A refused type blanks the label, so the description of the previously
                      // accepted type does not stay beside the wrong one.
                      descreve(u"lblDescFolha"_s, m.isEmpty() ? DescricaoTipoFolha(v) : QString());
                      return m;
                  },
                  .wrapLow = u" "_s, .wrapHigh = u"Z"_s};
    KeyField registro{.name = u"txtRegEmpregado"_s, .label = u"Registro do Empregado"_s, .column = u"REGEMPREGADO"_s,
                      .width = 12, .pad = Pad::Blank,
                      .hint = u"Informe o Registro do Empregado. F2 - Consulta Registros de Empregados"_s,
                      .blankMessage = u"Registro inválido, não pode ser brancos"_s,
                      .validator = [this](QString& v) {
                          // The name is searched with the unit typed in the first key, since the
                          // registration alone does not tell which unit's employee is meant. The
                          // empty return accepts the registration whatever name comes back.
                          descreve(u"txtDescriçãoEmpr"_s, NomeEmpregado(elo(config().keyChain.first()), v));
                          return QString();
                      }};
    KeyField competencia{.name = u"txtDataCompetencia"_s, .label = u"Competência"_s, .column = u"COMPETENCIA"_s,
                         .width = 8, .pad = Pad::None, .hint = u"Data de Competência. F2 - Consulta Calendario."_s,
                         .blankMessage = u"Informe a data de Competência."_s,
                         .validator = [](QString& v) {
                             // The date is asked for at each validation and not captured when the
                             // window is built, so a window left open overnight does not go on
                             // comparing with the day before.
                             return RegraDataFolha(v, u"Informe a data de Competência."_s, DataServidor().date());
                         },
                         .date = true, .wrapLow = u"00000000"_s, .wrapHigh = u"99999999"_s, .wrapKeepsField = true};
    // The unit must stay first: the registration's validator and its F2 list both read it through
    // keyChain.first(), and with another key in front they would search employees by the wrong
    // value.
    c.keyChain = {unidade, tipo, registro, competencia};
    c.keyColumn = u"PROVDESC"_s;
    c.keyWidth = 3;
    c.keyLabel = u"Código do Provento/Desconto"_s;
    c.keyControlName = u"txtProvDesc"_s;
    c.keyLabelName = u"lblProvDesc"_s;
    c.keyHint = u"Informe o Código do Provento/Desconto. F2 - Consulta Códigos de Proventos/Descontos."_s;
    c.blankKeyMessage = u"Código inválido, não pode ser brancos"_s;
    c.keyLookupTitle = u"Selecione um Código de Provento/Desconto"_s;
    c.keyLookupSql = u"SELECT ProvDesc as Codigo, Descricao AS Nome FROM QZProvDesc WHERE CODIGOEMP = ? ORDER BY PROVDESC"_s;
    c.keyLookupParams = {empresa};
    c.keyValidator = [this](QString& k) {
        // As with the registration, the code is only described here; the empty return lets it
        // through even when no description is found.
        descreve(u"lblDescriçãoProvDesc"_s, DescricaoAuxiliarPorTipo(u"PRO"_s, k));
        return QString();
    };

    Field pagamento;
    pagamento.name = u"txtDataPagamento"_s;
    pagamento.label = u"Pagamento"_s;
    pagamento.calendar = true;
    pagamento.hint = u"Data de Pagamento do Provento/Desconto. F2 - Consulta Calendario."_s;
    pagamento.validator = [](QString& v) {
        return RegraDataFolha(v, u"Informe a data de Pagamento."_s, DataServidor().date());
    };
    // storedDate takes the field as filled in so far and returns the completed one, so the result
    // has to be assigned back. storedNumber below works the same way.
    pagamento = storedDate(pagamento, u"PAGAMENTO"_s);
    Field valorCampo;
    valorCampo.name = u"txtValor"_s;
    valorCampo.label = u"Valor do Provento/Desconto"_s;
    valorCampo.width = 23;
    valorCampo.hint = u"Informe o valor do provento/desconto."_s;
    valorCampo.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        return RegraValorFolha(v);
    };
    valorCampo = storedNumber(valorCampo, u"VALORPROVDESC"_s, FieldKind::Amount);
    Field tipoPD;
    tipoPD.name = u"txtTipo"_s;
    tipoPD.label = u"Tipo"_s;
    tipoPD.column = u"INDICADORPD"_s;
    tipoPD.kind = FieldKind::Combo;
    tipoPD.items = {u"P"_s, u"D"_s};
    tipoPD.width = 1;
    tipoPD.validateOnClick = true;
    tipoPD.hint = u"Informe o Tipo conforme opções."_s;
    tipoPD.descriptionLabel = u"lblDescTipo"_s;
    tipoPD.validator = [this](QString& v) {
        iconeFalha(MsgIcon::None);
        const QString m = RegraIndicadorPD(v);
        // Only a value that passed the rule is described: P gives Provento and any other accepted
        // value gives Desconto.
        descreve(u"lblDescTipo"_s, m.isEmpty() ? (v == u"P"_s ? u"Provento"_s : u"Desconto"_s) : QString());
        return m;
    };
    tipoPD.next = u"@botao"_s;
    Field irrf;
    irrf.name = u"chkIRRF"_s;
    irrf.label = u"Incide IRRF"_s;
    irrf.column = u"INDICADORIRRF"_s;
    irrf.kind = FieldKind::Check;
    // The rows are set before c.fields is filled, because the list holds copies; a change made to
    // these variables afterwards would not reach the window.
    pagamento.row = 6;
    valorCampo.row = 7;
    tipoPD.row = 8;
    irrf.row = 9;
    c.fields = {pagamento, valorCampo, tipoPD, irrf};
    c.hintIncluir = u"Incluir um novo registro de Folha de Pagamento no cadastro"_s;
    c.hintAlterar = u"Alterar os dados do registro da Folha de Pagamento"_s;
    c.hintExcluir = u"Excluir registro da Folha de Pagamento no cadastro"_s;
    c.previousCaption = u"&Anterior"_s;
    c.wrapLow = u"   "_s;
    c.wrapHigh = u"ZZZ"_s;
    in86RegisterDefaults(c);
    build(c);
    // The choices are attached to the finished control, so this has to follow build().
    ofereceOpcoes(controle(u"txtTipoFolha"_s), {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
    int linha = 0;
    // The position in the list is the row of the key: unit 0, type 1, registration 2, competence
    // 3, code 4. The empty name keeps row 3 without a description; removing it would put the
    // code's description beside the competence date.
    for (const char* n : {"lblDescUnidade", "lblDescFolha", "txtDescriçãoEmpr", "", "lblDescriçãoProvDesc"}) {
        // A name read later (the unit's on its Enter) must not move the fields.
        if (*n) rowDescription(this, layoutCampos(), linha, QString::fromUtf8(n));
        ++linha;
    }
    QPushButton* ger = novoBotao(u"cmdExportação"_s, u"&Gera Arquivo"_s);
    QPushButton* imp = novoBotao(u"cmdImportar"_s, u"I&mportação"_s);
    // The generator window is created by the function when it is called, not together with the
    // register.
    adicionaImportacaoGeracao(this, imp, ger, [] { return new JanelaGeradorIN86(ConfigFolha()); });
    // Called from the constructor, this runs the override of this class, so the value starts at 0.
    // The first unit is filled in last, with no clearing after it.
    limpaCampos();
    setValor(u"txtUnidade"_s, PrimeiraUnidade());
}

void frmMovQZFolFPag::vaiParaChave() {
    // The focus returns to the unit and not to the code, because a row is searched from the head
    // of the key chain.
    desabilitaManutencao();
    FocaUnidade(controle(u"txtUnidade"_s));
}

bool frmMovQZFolFPag::consultaF2(const QString& upperName) {
    if (upperName == u"TXTDATACOMPETENCIA"_s) {
        consultaCalendario(qobject_cast<QLineEdit*>(controle(u"txtDataCompetencia"_s)));
        return true;
    }
    if (upperName == u"TXTREGEMPREGADO"_s) {
        // The list is limited to the login company and the unit already typed, bound in the order
        // of the two marks. ORDER BY 2 sorts by the second column, the name, not by the
        // registration.
        consultaCodigo(this, qobject_cast<QLineEdit*>(controle(u"txtRegEmpregado"_s)),
                            u"Selecione um Registro de Empregado"_s,
                            u"SELECT DISTINCT RegEmpregado AS Codigo, Nome AS Nome FROM QZFolEmpre WHERE CODIGOEMP = ? "
                            "AND CODIGOUNIDADE = ? ORDER BY 2"_s,
                            {gSessao().gCodigoEmp, elo(config().keyChain.first())});
        return true;
    }
    return false;
}

void frmMovQZFolFPag::limpaCampos() {
    RegisterWindow::limpaCampos();
    // The base clears first; the other way round its clearing could wipe the 0.
    setValor(u"txtValor"_s, u"0"_s);
    for (const char* n : {"lblDescUnidade", "lblDescFolha", "txtDescriçãoEmpr", "lblDescriçãoProvDesc"}) descreve(QString::fromUtf8(n), {});
}

// The fields are the frame's; the descriptions beside them are not columns of the row.
void frmMovQZFolFPag::carregaRegistro(const QSqlRecord& r) {
    RegisterWindow::carregaRegistro(r);
    const QString pd = r.value(u"INDICADORPD"_s).toString();
    // Unlike the validator, this meets stored values no rule has checked, so anything but P or D
    // leaves the label empty.
    descreve(u"lblDescTipo"_s, pd == u"P"_s ? u"Provento"_s : pd == u"D"_s ? u"Desconto"_s : QString());
    // The unit comes from the row itself, so the employee's name belongs to the record being shown
    // and does not depend on what the key field holds.
    const QString unidade = r.value(u"CODIGOUNIDADE"_s).toString();
    descreve(u"lblDescUnidade"_s, NomeUnidade(gSessao().gCodigoEmp, unidade, QString()));
    descreve(u"lblDescFolha"_s, DescricaoTipoFolha(r.value(u"TIPOFOLHA"_s).toString()));
    descreve(u"txtDescriçãoEmpr"_s, NomeEmpregado(unidade, r.value(u"REGEMPREGADO"_s).toString()));
    descreve(u"lblDescriçãoProvDesc"_s, DescricaoAuxiliarPorTipo(u"PRO"_s, r.value(u"PROVDESC"_s).toString()));
}

}  // namespace vexqz
