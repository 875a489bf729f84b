/*
 * Keeps one note on screen in step with its stored row: the key check looks the row up, shows it,
 * remembers it as read and fills the four detail grids, and the writes work against that
 * remembered row. Two things steer the flow: m_modo, empty when the user works the fields and set
 * while checks run for another action, and m_tipoNota, which decides whether the participant
 * belongs to the key. The maintenance buttons also carry state, since cmdAlterar enabled is what
 * lets the detail windows open. A kind of note must create its fields, amounts, type options,
 * grids and buttons before registering or connecting them, because those steps read the members
 * filled by the earlier ones.
 */
#include "frame/FieldControls.h"
#include "sped/registers/documents/JanelaNotaMestre.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmCalendar.h"
#include "tools/Consulta.h"
#include "sped/registers/RegisterButtons.h"
#include "platform/Keys.h"
#include "run/LongRun.h"

namespace vexqz::docs {

// Nothing is built here, so the widget pointers stay null until the kind of note calls the
// building methods from its own constructor. The virtual methods of a kind cannot be reached from
// this constructor.
JanelaNotaMestre::JanelaNotaMestre(QWidget* parent) : FormWindow(parent) {}

// ---- building -----------------------------------------------------------------------------

QLineEdit* JanelaNotaMestre::campoMedido(const QString& nome, int largura, int colunas, bool numerico) {
    QLineEdit* e = novoCampo(nome, largura, numerico);
    // The two extra columns leave room around the text. With colunas 15, the minimum is measured
    // for 17 columns, and a text field may grow to 21; a numeric field gets no maximum.
    e->setMinimumWidth(lineEditWidth(e, colunas + 2));
    if (!numerico) e->setMaximumWidth(lineEditWidth(e, colunas + 6));
    return e;
}

void JanelaNotaMestre::criaDatas() {
    txtDataEmissao = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataEmissao->setObjectName(QStringLiteral("txtDataEmissão"));
    txtDataExec = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataExec->setObjectName(QStringLiteral("txtDataExec"));
    // The sample has eleven characters, one more than the ten of the mask, and 12 pixels are
    // added, so that a full date fits without scrolling.
    for (MaskedEdit* d : {txtDataEmissao, txtDataExec})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
}

void JanelaNotaMestre::criaMarcaRetorno() {
    // The field is never shown: it only holds the mark that retornoDetalhe sets and
    // verificaRetorno tests and clears.
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->hide();
}

QGroupBox* JanelaNotaMestre::criaTipoNota(QRadioButton*& propria, const QString& textoPropria,
                                          QRadioButton*& terceiros, const QString& textoTerceiros) {
    auto* tipo = new QGroupBox(this);
    tipo->setObjectName(QStringLiteral("OptEmissão"));
    auto* tipoL = new QHBoxLayout(tipo);
    tipoL->setContentsMargins(6, 2, 6, 2);
    propria = new QRadioButton(textoPropria, tipo);
    propria->setObjectName(QStringLiteral("OptEmissão0"));
    terceiros = new QRadioButton(textoTerceiros, tipo);
    terceiros->setObjectName(QStringLiteral("OptEmissão1"));
    // Checked before registraChave connects the options, and in agreement with the initial "S" of
    // m_tipoNota.
    propria->setChecked(true);
    tipoL->addWidget(propria);
    tipoL->addWidget(terceiros);
    // The position carries the meaning: registraChave gives "S" to index 0 and "E" to index 1, and
    // limpaCampos goes back to index 0.
    m_tipos[0] = propria;
    m_tipos[1] = terceiros;
    return tipo;
}

// The order of the calls matters: each amount is appended to m_valores, and registraValores pairs
// hints and next fields with it by position.
QLineEdit* JanelaNotaMestre::novoValor(const QString& nome, const QStringList& mensagens) {
    QLineEdit* e = campoMedido(nome, 23, 15, true);
    e->setText(QStringLiteral("0"));
    m_valores << e;
    m_msgValor.insert(e, mensagens);
    return e;
}

// Both lists must run in parallel, as focoRecebido finds the position of a field in campos and
// uses that number to unmark labels in rotulos. A null valorNaoNulo means that zero is accepted in
// every amount.
void JanelaNotaMestre::defineChave(const QList<QLineEdit*>& campos, const QList<QLabel*>& rotulos,
                                   QLineEdit* valorNaoNulo) {
    m_camposChave = campos;
    m_rotulosChave = rotulos;
    m_valorNaoNulo = valorNaoNulo;
}

// Needs criaTipoNota to have run, as both options are used here without a null test; the unit,
// participant and series fields must exist as well.
void JanelaNotaMestre::registraChave() {
    for (int i = 0; i < 2; ++i) {
        QRadioButton* opcao = m_tipos[i];
        const QString tipo = i == 0 ? QStringLiteral("S") : QStringLiteral("E");
        // The action clicks the option instead of just checking it, because only a click emits the
        // signal that updates m_tipoNota.
        registra(opcao, QStringLiteral("Selecione o tipo de nota"), [opcao] { opcao->click(); });
        // The clicked signal does not fire on setChecked, so code that checks an option itself
        // must also set m_tipoNota, as limpaCampos does.
        connect(opcao, &QRadioButton::clicked, this, [this, tipo] { m_tipoNota = tipo; });
    }
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this] {
                 consultaF2(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                            QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                            {gSessao().gCodigoEmp});
             });
    registra(txtCodParticipante, QStringLiteral("Informe o Código do Participante. F2 - Consulta Participantes"),
             [this] { validaParticipante(); },
             [this] {
                 consultaF2(txtCodParticipante, QStringLiteral("Selecione um Código de Participante"),
                            QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                           "WHERE CODIGOEMP = ? ORDER BY CodParticipante"),
                            {gSessao().gCodigoEmp});
             });
    registra(txtSerie, QStringLiteral("Informe a Série do Documento "), [this] { validaSerie(); });
}

// Must come after the last novoValor, since amounts created later would get no check. The lists
// are read with value(i), so a shorter one is allowed: with three amounts and two next fields, the
// third amount gets null and validaValor then goes to the buttons.
void JanelaNotaMestre::registraValores(const QStringList& dicas, const QList<QWidget*>& proximos) {
    for (int i = 0; i < m_valores.size(); ++i) {
        QLineEdit* e = m_valores[i];
        m_proximoValor.insert(e, proximos.value(i));
        registra(e, dicas.value(i), [this, e] { validaValor(e); });
    }
}

// ---- key and field checks -----------------------------------------------------------------

void JanelaNotaMestre::desligaRotulos(int aPartirDe) {
    // Labels before the given position keep their mark. With four key fields, focus on position 1
    // unmarks 1, 2 and 3 and leaves 0, whose value is still accepted.
    for (int i = aPartirDe; i < m_rotulosChave.size(); ++i) marcaRotulo(m_rotulosChave[i], false);
}

// Entering a key field withdraws what was accepted from that field on, because the key may now
// change: its label and the later ones lose their mark and the maintenance buttons go off until a
// look-up sets them again.
void JanelaNotaMestre::focoRecebido(QWidget* campo) {
    int i = -1;
    for (int k = 0; k < m_camposChave.size() && i < 0; ++k)
        if (m_camposChave[k] == campo) i = k;
    if (campo == txtUnidade) proposeFirstUnit(txtUnidade);
    if (i >= 0) desligaRotulos(i);
    else if (campo == cmdLimpar) verificaRetorno();
    // The participant alone leaves the maintenance buttons as they are.
    if (i >= 0 && campo != txtCodParticipante) desabilitaManutencao();
}

// The label is marked only after the unit was accepted, so a refused unit keeps the unmarked label
// that the focus gave it.
bool JanelaNotaMestre::validaUnidade() {
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtCodParticipante)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

bool JanelaNotaMestre::validaParticipante() {
    // Cleared before the checks, so that a refused code is not left beside the name of the
    // previous participant.
    lblDescParticipante->clear();
    if (txtCodParticipante->text().trimmed().isEmpty())
        return recusa(txtCodParticipante, QStringLiteral("Código inválido, não pode ser brancos"), MsgIcon::Warning);
    // The code is brought to 14 characters and written back into the field, because the query
    // below, localizaNota and the browse take the key straight from the field's text.
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
        {gSessao().gCodigoEmp, txtCodParticipante->text()});
    if (!r)
        return recusa(txtCodParticipante, QStringLiteral("Código de participante não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescParticipante->setText(r->value(0).toString().trimmed());
    marcaRotulo(lblCodParticipante, true);
    avanca(aposParticipante());
    return true;
}

// The names in colunas are joined into the SQL as they are and so must be fixed column names from
// the code; only valores are bound. Both lists need the same length and order, since each column
// adds one placeholder.
bool JanelaNotaMestre::localizaNota(const QStringList& colunas, const QVariantList& valores) {
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ?")
                      .arg(cabecalhos().config().table);
    // The parameters follow the placeholders one by one: company, unit and type, then the
    // participant for "E" only, then valores.
    QVariantList p = {gSessao().gCodigoEmp, txtUnidade->text(), m_tipoNota};
    // An own note is named without its participant.
    if (m_tipoNota == QLatin1String("E")) {
        sql += QStringLiteral(" AND CODPARTICIPANTE = ?");
        p << txtCodParticipante->text();
    }
    for (const QString& c : colunas) sql += QStringLiteral(" AND %1 = ?").arg(c);
    // For own notes the participant is no condition, so more than one row may match; this order
    // makes the choice between them the same each time.
    sql += QStringLiteral(" ORDER BY CODIGOEMP, CODIGOUNIDADE, TIPONOTA, CODPARTICIPANTE, ") +
           colunas.join(QStringLiteral(", "));
    p << valores;
    const auto r = gBancoDados().first(sql, p);
    if (r) {
        // A note is read only when it is shown: a look-up in validation mode (before a write,
        // a detail opened or closed) leaves the row as read as it was, none included.
        if (m_modo.isEmpty()) {
            mostraNota(*r);
            lembraLeitura(r);
            preencheGrades();
        }
    } else {
        if (m_modo.isEmpty()) {
            // A look-up that finds nothing: the note shown before is no longer the one read.
            lembraLeitura(std::nullopt);
            preencheGrades();
        }
    }
    // A note found but never shown (the series typed without its Enter, then a grid's double
    // click) is no note to change or delete.
    botoesDaChave(r.has_value(), linhaDe(cabecalhos(), chaveNota()), cmdIncluir,
                  {cmdAlterar, cmdExcluir, cmdExcluirLote});
    // Reached whether or not a note was found: a key without a row is valid, being what an
    // inclusion needs, so the label is marked and the check passes.
    marcaRotulo(lblSerie, true);
    return true;
}

// The order of the tests is part of the result: a valid date, then not after today, then not
// before the emission, and last the warning about the month. The day of the emission and today
// itself are both accepted.
bool JanelaNotaMestre::validaDataPosterior(const QString& digitada, const QString& nome, QWidget* proximo) {
    if (digitada.trimmed().isEmpty()) {
        avanca(proximo);
        return true;
    }
    const QDate d = nfp::dataDe(digitada);
    if (!d.isValid())
        return recusa(txtDataExec, QStringLiteral("Data %1 inválida. Verifique e corrija.").arg(nome), MsgIcon::Warning);
    // Written back as eight digits so that the field holds the date as it was understood, even if
    // a later test refuses it.
    txtDataExec->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(txtDataExec, QStringLiteral("Data %1 não pode ser a futuro. Verifique e corrija.").arg(nome),
                      MsgIcon::Warning);
    // The emission date is checked again first, because the comparison below would mean nothing
    // against a date that was not accepted. It runs in validation mode, as a side check of this
    // field.
    if (!emValidacao([this] { return validaDataEmissao(); })) return false;
    const QDate emissao = nfp::dataDe(txtDataEmissao->typedText());
    if (d < emissao)
        return recusa(txtDataExec,
                      QStringLiteral("Data %1 não pode ser menor que a emissão do documento. Verifique e corrija.").arg(nome),
                      MsgIcon::Warning);
    // Year and month are compared as text: emission 31/01/2024 and date 01/02/2024 give "202402" >
    // "202401" and warn, while 01/01 and 31/01 of one year do not. The warning refuses nothing,
    // and it is left out when the check runs for another action.
    if (m_modo.isEmpty() && d.toString(QStringLiteral("yyyyMM")) > emissao.toString(QStringLiteral("yyyyMM")))
        DialogService::instance().message(
            this, QStringLiteral("ATENÇÃO! Data %1 não pode ser maior que o período de escrituração.").arg(nome),
            MsgIcon::Warning);
    avanca(proximo);
    return true;
}

bool JanelaNotaMestre::validaPagamentoEm(const QString& codigos, QWidget* proximo) {
    // Emptied first, so that a refusal leaves no code from an earlier choice for codigoPagamento
    // to return.
    m_codPagamento.clear();
    const QString t = listTextToCheck(txtTipoPagamento);
    if (t.trimmed().isEmpty())
        return recusa(txtTipoPagamento, QStringLiteral("Tipo de pagamento deverá ser informado"), MsgIcon::Warning);
    // codigos is a set of one-character codes, and only the first character of the text counts.
    // With codigos "019", a text starting with "1" is accepted and leaves "1" in m_codPagamento;
    // one starting with a blank is refused unless the blank is in the set.
    if (!codigos.contains(t.at(0)))
        return recusa(txtTipoPagamento, QStringLiteral("Tipo de pagamento inválido, verifique e corrija"),
                      MsgIcon::Warning);
    m_codPagamento = t.left(1);
    avanca(proximo);
    return true;
}

// Works for any amount made by novoValor; messages and next field come from the two hashes keyed
// by the field.
bool JanelaNotaMestre::validaValor(QLineEdit* campo) {
    const QStringList msgs = m_msgValor.value(campo);
    const auto n = nfp::Numero::le(campo->text());
    if (!n) return recusa(campo, msgs.value(0), MsgIcon::None);
    // The last message serves the range errors: with two messages it is the second, and with a
    // single one the index is 0 and the same text serves both cases. Zero is refused only in the
    // field given to defineChave.
    if (n->negativo() || n->acimaDoLimite() || (campo == m_valorNaoNulo && n->zero()))
        return recusa(campo, msgs.value(msgs.size() - 1), MsgIcon::None);
    // The text is rewritten only after it passed, so a refused amount stays as typed for the user
    // to correct.
    campo->setText(n->mostra(2));
    // No next field marks the last amount; the focus then goes to the first button that is
    // enabled, include for a new note or change for a stored one.
    if (QWidget* prox = m_proximoValor.value(campo)) avanca(prox);
    else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

// ---- showing and clearing -----------------------------------------------------------------

void JanelaNotaMestre::mostraData(MaskedEdit* campo, const QString& aaaammdd) {
    // The column's text is reordered for the mask: "20240315" gives "15" + "03" + "2024", that is
    // 15032024. A text that is not eight characters long, or is no real date, such as "00000000",
    // leaves the field blank.
    const QString ddmmyyyy =
        aaaammdd.size() == 8 ? aaaammdd.mid(6, 2) + aaaammdd.mid(4, 2) + aaaammdd.left(4) : QString();
    campo->setTypedText(nfp::dataDe(ddmmyyyy).isValid() ? ddmmyyyy : QString());
}

void JanelaNotaMestre::mostraValores(const QSqlRecord& r, const QList<QPair<QLineEdit*, const char*>>& colunas) {
    for (const auto& [campo, coluna] : colunas) campo->setText(nfp::mostraBanco(r.value(QLatin1String(coluna)), 2));
}

// Reads unit and participant from the fields, so mostraNota must have filled them before calling
// this.
void JanelaNotaMestre::mostraDescricoes() {
    lblDescUnidade->setText(NomeUnidade(gSessao().gCodigoEmp, txtUnidade->text(), QString()).trimmed());
    lblDescParticipante->setText(RazaoSocialParticipanteSped(txtCodParticipante->text().trimmed(), QString()).trimmed());
}

// Only the header is reset here. The grids still show the old note until concluiLimpeza reads them
// again with the cleared key, so that call must come second.
void JanelaNotaMestre::limpaCampos(std::initializer_list<QLineEdit*> outros) {
    desligaRotulos(0);
    for (QLineEdit* e : m_camposChave) e->clear();
    for (QLineEdit* e : outros) e->clear();
    txtDataEmissao->setTypedText(QString());
    txtDataExec->setTypedText(QString());
    // setChecked emits no clicked signal, hence m_tipoNota is set by hand on the next line;
    // otherwise the option and the type used in the queries could differ.
    m_tipos[0]->setChecked(true);
    m_tipoNota = QStringLiteral("S");
    lblDescUnidade->clear();
    lblDescParticipante->clear();
    // "0" and not blank, the same starting text that novoValor gives.
    for (QLineEdit* e : m_valores) e->setText(QStringLiteral("0"));
    // With no row remembered as read, the cleared screen cannot be taken for the note shown
    // before.
    lembraLeitura(std::nullopt);
}

void JanelaNotaMestre::concluiLimpeza() {
    preencheGrades();
    desabilitaManutencao();
    // The focus comes last, since focoRecebido reacts to it by proposing a unit in the emptied
    // field.
    txtUnidade->setFocus();
}

void JanelaNotaMestre::criaGrades(QVBoxLayout* raiz, int minimoItens, int maximoItens) {
    const char* titulos[] = {"Itens do Documento", "Operação de Importação", "Processo Referênciado",
                             "Informação Complementar da NF"};
    const char* nomes[] = {"grdItensNFS", "grdItensImpNFS", "grdProcRefNFS", "grdInfoComplNFS"};
    auto* gradesBaixo = new QGridLayout;
    // The index g ties together the enum, the titles, the object names and the label numbers
    // (Label9 to Label12), so a new grid must take the same place in each of them.
    for (int g = 0; g < NumGrades; ++g) {
        m_grades[g] = new FlexGrid(this);
        m_grades[g]->setObjectName(QLatin1String(nomes[g]));
        m_grades[g]->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_grades[g]->setSorts(false);
        auto* rotulo = novoRotulo(QStringLiteral("Label%1").arg(9 + g), QString::fromUtf8(titulos[g]));
        connect(m_grades[g], &FlexGrid::rowDoubleClicked, this, [this, g](int linha) { abreDetalhe(g, linha); });
        // A double click on the heading passes row -1, which opens the detail window for a new row
        // whatever row is selected.
        connect(m_grades[g]->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this, g](int) { abreDetalhe(g, -1); });
        registra(m_grades[g], QStringLiteral("Selecione o registro para detalhamento. F2 - Copia seleção"), {},
                 [this, g] { m_grades[g]->copySelectionToClipboard(); });
        if (g == GradeItens) {
            raiz->addWidget(rotulo);
            m_grades[g]->setPreferredHeight(minimoItens);
            m_grades[g]->setMaximumHeight(maximoItens);
            raiz->addWidget(m_grades[g], 2);
        } else {
            // The grids after the first share one layout side by side: g from 1 to 3 becomes
            // column 0 to 2, with the label in row 0 and the grid in row 1.
            gradesBaixo->addWidget(rotulo, 0, g - 1);
            m_grades[g]->setPreferredHeight(80);
            m_grades[g]->setMaximumHeight(110);
            gradesBaixo->addWidget(m_grades[g], 1, g - 1);
        }
    }
    // Stretch 1 against the 2 of the lines grid: spare height goes mostly to the lines, up to
    // their maximum.
    raiz->addLayout(gradesBaixo, 1);
}

// A button missing from ordem keeps a null pointer, while desabilitaManutencao and botoesLimparFim
// use their eight buttons without a test, so those eight must be named.
void JanelaNotaMestre::criaBotoes(QVBoxLayout* raiz, const QStringList& ordem) {
    struct B {
        // Address of the window's member, so that the loop below can store the new button through
        // the table.
        QPushButton** botao;
        const char* nome;
        const char* texto;
    };
    // The names in ordem must match these exactly, accent included: "cmdPróximo" and not
    // "cmdProximo". A name that matches none is passed over without a message.
    const B todos[] = {{&cmdIncluir, "cmdIncluir", "&Incluir"},
                       {&cmdAlterar, "cmdAlterar", "&Alterar"},
                       {&cmdExcluir, "cmdExcluir", "&Excluir"},
                       {&cmdLimpar, "cmdLimpar", "&Limpar"},
                       {&cmdAnterior, "cmdAnterior", "&Anterior"},
                       {&cmdProximo, "cmdPróximo", "&Próximo"},
                       {&cmdFim, "cmdFim", "&Fim"},
                       {&cmdExcluirLote, "cmdExcluirLote", "E&xcluir Lote"},
                       {&cmdImportar, "cmdImportar", "I&mportação"}};
    auto* botoes = new QHBoxLayout;
    for (const QString& nome : ordem)
        for (const B& b : todos)
            if (nome == QString::fromUtf8(b.nome)) {
                *b.botao = novoBotao(nome, QString::fromUtf8(b.texto));
                botoes->addWidget(*b.botao);
            }
    raiz->addLayout(botoes);
    novoComentario(raiz, true);
}

// Must run after criaBotoes, which creates the buttons used here. The batch delete and the import
// are connected separately, to the virtual methods that open their windows.
void JanelaNotaMestre::ligaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir) {
    registraBotao(cmdIncluir, dicaIncluir);
    registraBotao(cmdAlterar, dicaAlterar);
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdLimpar, QString());
    connectRegisterButtons(this);
    connect(cmdExcluirLote, &QPushButton::clicked, this, [this] { abreExclusaoLote(); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { abreImportacao(); });
}

void JanelaNotaMestre::completaSeculo(std::initializer_list<MaskedEdit*> datas) {
    for (MaskedEdit* d : datas)
        connect(d, &QLineEdit::editingFinished, this, [d] {
            // Only a text of exactly six digits is completed; a full date of eight and a partly
            // typed one stay as they are for the field's own check.
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
}

void JanelaNotaMestre::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

// These four act on the note under the key, so they stay off until botoesDaChave has compared that
// key with what is stored.
void JanelaNotaMestre::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
}

// The buttons that leave or replace the note on screen; the writes turn them off while they run,
// so that the note cannot change under them.
void JanelaNotaMestre::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

void JanelaNotaMestre::consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql,
                                  const QVariantList& params) {
    consultaCodigo(this, campo, titulo, sql, params);
}

void JanelaNotaMestre::calendario(MaskedEdit* campo) {
    abreCalendarioDoCampo(campo, false);
    campo->setFocus();
}

// ---- writes and browse ------------------------------------------------------------------

void JanelaNotaMestre::incluiNota(const std::function<void()>& insere) {
    // Switched off before the checks, so each early exit after a failed check has to switch them
    // on again.
    botoesLimparFim(false);
    if (!validaTudo()) {
        botoesLimparFim(true);
        return;
    }
    {
        // The block ends the hourglass before the detail window opens below.
        WaitCursor c;
        desabilitaManutencao();
        // The note added is the note as read: a change or delete of it right after is its own.
        if (!gravaRegistro(linhaDe(cabecalhos(), chaveNota()), true, insere, {}, [] {})) return;
        // Read after the write, when the key on screen names a stored note.
        preencheGrades();
    }
    botoesLimparFim(true);
    // The user goes on with the note's lines.
    if (gravada() && linhaLida()) abreDetalhe(GradeItens, -1);
}

void JanelaNotaMestre::alteraNota(const std::function<QVariantList()>& valores) {
    botoesLimparFim(false);
    // The checks come before valores() is called, because they rewrite the fields that it reads.
    if (!validaTudo()) {
        botoesLimparFim(true);
        return;
    }
    {
        WaitCursor c;
        desabilitaManutencao();
        // Only over the note read, as read (a key typed over it names a note never read).
        if (!gravaDocumento(cabecalhos(), false, chaveNota(), valores())) return;
        preencheGrades();
    }
    // A note reloaded after another station's change stays on show, ready to be changed again.
    if (!recarregada()) txtUnidade->setFocus();
    botoesLimparFim(true);
}

void JanelaNotaMestre::excluiNota(const std::function<int()>& contaLinhas, const QString& pergunta) {
    botoesLimparFim(false);
    desabilitaManutencao();
    // Becomes false only when the delete ended in a reloaded note. The other paths that reach the
    // end clear the window, also when the question was answered No.
    bool limpar = true;
    try {
        bool confirma = true;
        // The question is asked only for a note with lines, and its default answer is No; a note
        // without lines is deleted without asking.
        if (contaLinhas() > 0)
            confirma = DialogService::instance().message(this, pergunta, MsgIcon::Warning, MsgButtons::YesNo,
                                                         MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
        if (confirma) {
            WaitCursor c;
            // Every detail goes with its note, also when the note has no lines; only the note
            // read, as read: another station's change is never deleted unseen.
            if (excluiDocumento(cabecalhos(), chaveNota()) == Exclusao::Fatal) return;
            // A note another station changed is shown again, not cleared away.
            limpar = !recarregada();
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kKeyErrorsGoOn);
    }
    botoesLimparFim(true);
    if (limpar) limpa();
}

void JanelaNotaMestre::recarregaLinha() {
    // The result tells whether the key still has a row, and the buttons are set from it: only
    // include is left for a key whose note is gone.
    const bool existe = mostraDocumento(cabecalhos(), chaveNota(), [this](const QSqlRecord& r) { mostraNota(r); });
    botoesDaChave(existe, linhaDe(cabecalhos(), chaveNota()), cmdIncluir, {cmdAlterar, cmdExcluir, cmdExcluirLote});
    // The grids follow the note as it now stands (none: a note removed by a batch).
    preencheGrades();
}

void JanelaNotaMestre::navega(bool proximo) {
    {
        WaitCursor c;
        desabilitaManutencao();
        // The position is compared as text, so the key fields must first be in their stored form,
        // full width included.
        normalizaChave();
        const bool terceiros = m_tipoNota == QLatin1String("E");
        QVector<CampoNavegacao> campos;
        // For own notes the third-party fields leave the condition, the order and the position
        // together, in line with localizaNota, which ignores the participant for them.
        for (const CampoNavegacao& k : camposNavegacao())
            if (terceiros || !k.soTerceiros) campos << k;
        QStringList colunas;
        for (const CampoNavegacao& k : campos) colunas << k.coluna;
        // The key columns as one text, so that one comparison walks them in order.
        const QString dir = proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        // Joined text agrees with the column order only while each part has its full width: "1"
        // with "10" and "11" with "0" both give "110". The comparison is strict, so the note on
        // screen is not found again.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND TIPONOTA = ? AND ")
                                .arg(cabecalhos().config().table) +
                            colunas.join(QStringLiteral("||")) + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) +
                            QStringLiteral(" ORDER BY ") + colunas.join(dir + QStringLiteral(", ")) + dir;
        // A function and not a stored text, because the second search needs the position after the
        // fields were overwritten.
        auto posicao = [&campos] {
            QString p;
            for (const CampoNavegacao& k : campos) p += k.campo->text();
            return p;
        };
        const QString empresa = gSessao().gCodigoEmp;
        try {
            auto r = gBancoDados().first(sql, {empresa, m_tipoNota, posicao()});
            if (!r) {
                // From the other end: every key field (of both kinds) at its first or last text.
                for (const CampoNavegacao& k : camposNavegacao()) k.campo->setText(proximo ? k.inicio : k.fim);
                // Same query from the other end. As the comparison is strict, inicio has to sort
                // before the first key and fim after the last one, or the note at that end would
                // be missed.
                r = gBancoDados().first(sql, {empresa, m_tipoNota, posicao()});
            }
            if (r) mostraNota(*r);
            // Also called with nothing found, so that after an empty browse no earlier note counts
            // as read.
            lembraLeitura(r);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e);
        }
        preencheGrades();
    }
    txtUnidade->setFocus();
    // Repeated after the focus change, which brings no focus event when the unit already had the
    // focus. A browsed note can be changed only after a key look-up has enabled the buttons again.
    desabilitaManutencao();
}

// ---- detail grids -------------------------------------------------------------------------

void JanelaNotaMestre::preencheGrades() {
    WaitCursor c;
    for (int g = 0; g < NumGrades; ++g) {
        if (g == GradeProcessos) preencheProcessos();
        else if (g == GradeComplementos) preencheComplementos();
        else preencheGrade(g);
    }
}

// Leaves the grid hidden while its rows are added; each call needs its concluiGrade, which shows
// it again. A column named in both sets counts as a number.
FlexGrid* JanelaNotaMestre::iniciaGrade(int g, const QStringList& titulos, const QSet<int>& numeros,
                                        const QSet<int>& centro) {
    FlexGrid* grid = m_grades[g];
    grid->setVisible(false);
    grid->clearRows();
    grid->setHeadings(titulos);
    // Number columns right-aligned (codes 6 heading, 7 cells), the centred ones 4.
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setHeadingAlignment(c, numeros.contains(c) ? 6 : centro.contains(c) ? 4 : 1);
        grid->setColAlignment(c, numeros.contains(c) ? 7 : centro.contains(c) ? 4 : 1);
    }
    return grid;
}

void JanelaNotaMestre::concluiGrade(int g, const QVector<AjusteColuna>& ajustes, bool esticaUltima) {
    FlexGrid* grid = m_grades[g];
    // An empty grid gets one blank row, so that row 0 exists to be made current and a double click
    // on it can open a new detail.
    if (grid->rows() == 0) grid->addRow();
    // Each column as wide as its widest text; mapped columns sized for their longest text.
    for (int c = 0; c < grid->cols(); ++c) grid->ajustaColuna(c);
    for (const AjusteColuna& a : ajustes) grid->ajustaCelula(-1, a.coluna, a.alinhamento, a.amostra);
    // Done after the columns have their final widths, because the spare width is what those widths
    // leave over.
    if (esticaUltima) grid->giveSpareWidth(grid->cols() - 1, grid->viewport()->width() - 4);
    grid->setCurrentRow(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

void JanelaNotaMestre::preencheProcessos() {
    FlexGrid* grid = iniciaGrade(GradeProcessos, {QStringLiteral("Nº do Processo"), QStringLiteral("Origem")}, {}, {});
    QString tabela = cabecalhos().config().table;
    // Drops the last letter of the header table's name before the suffix is added: a table AbcM
    // gives AbcPr here and AbcCm for the complements.
    tabela.chop(1);
    try {
        // chaveNota must give its values in the order of the placeholders in keyCondition. An
        // error while reading is reported here, so concluiGrade still runs and the grid does not
        // stay hidden.
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT NUMEROPROC, ORIGEM FROM %1Pr WHERE ").arg(tabela) +
                                               cabecalhos().keyCondition() + QStringLiteral(" ORDER BY NUMEROPROC"),
                                           chaveNota());
        while (q.next()) grid->addRow({q.value(0).toString(), textoOrigemProcesso(q.value(1).toString())});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    // Column 1 is also sized for this long origin text, so its width does not depend on the
    // origins the note happens to have.
    concluiGrade(GradeProcessos, {{1, 1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil")}}, true);
}

void JanelaNotaMestre::preencheComplementos() {
    FlexGrid* grid = iniciaGrade(GradeComplementos,
                                 {QStringLiteral("Código"), QStringLiteral("Informação Complementar do Documento Fiscal"),
                                  QStringLiteral("Descrição do Código Complementar")},
                                 {}, {});
    QString tabela = cabecalhos().config().table;
    tabela.chop(1);
    try {
        // The inner join leaves out a complement whose code is not in QZSCodCompl for the company.
        // The alias C goes into keyCondition because both tables have CODIGOEMP, and only the key
        // brings placeholders, so chaveNota supplies all the parameters.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT C.CODIGO, C.TXTCOMPLEMTO, D.DESCRICAO FROM %1Cm C, QZSCodCompl D "
                           "WHERE D.CODIGOEMP = C.CODIGOEMP AND D.CODIGO = C.CODIGO AND ")
                    .arg(tabela) +
                cabecalhos().keyCondition(QStringLiteral("C")) + QStringLiteral(" ORDER BY C.CODIGO"),
            chaveNota());
        while (q.next())
            grid->addRow({q.value(0).toString(), nfp::semBrancosFinais(q.value(1).toString()),
                          nfp::semBrancosFinais(q.value(2).toString())});
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn);
    }
    concluiGrade(GradeComplementos, {}, true);
}

// ---- detail and sub-windows ---------------------------------------------------------------

QWidget* JanelaNotaMestre::abreDetalhe(int g, int linha) {
    // Run first for its effect as well as its result: a look-up through localizaNota sets
    // cmdAlterar, which the next test reads. This is how incluiNota can open the lines right after
    // having turned the buttons off.
    const bool chaveValida = emValidacao([this] { return validaSerie(); });
    if (!cmdAlterar->isEnabled()) {
        // A stored note never shown (the series typed without its Enter): the header on screen,
        // whose situation the lines' checks take, is not that note's.
        if (chaveValida && chaveGravada())
            DialogService::instance().message(this, kMsgNotaNaoLida, MsgIcon::Warning);
        return nullptr;
    }
    DocumentDetailWindow* d = criaDetalhe(g);
    // The note is handed over before the row's cells, so the window knows which note it belongs to
    // when it is filled. Without cells (row -1 or a blank row) it stays ready for a new row.
    d->defineNota(notaDoDetalhe());
    if (const auto celulas = celulasDaLinha(m_grades[g], linha)) d->preencheDaGrade(*celulas);
    // The detail window may close after this one is gone; the guarded pointer is null then and the
    // return is skipped.
    QPointer<JanelaNotaMestre> eu(this);
    abreDetalheDocumento(this, d, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    d->campoChave()->setFocus();
    return d;
}

QWidget* JanelaNotaMestre::abreJanela(QWidget* w) {
    WindowHost::setEntryEnabled(this, false);
    // Needed for the entry to come back: it is enabled again on destroyed, and without this
    // attribute closing would only hide the window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<JanelaNotaMestre> eu(this);
    connect(w, &QObject::destroyed, this, [eu] {
        if (eu) WindowHost::setEntryEnabled(eu, true);
    });
    WindowHost::showChild(w);
    return w;
}

void JanelaNotaMestre::retornoDetalhe() {
    // The note may have been deleted meanwhile: the buttons follow what is stored.
    emValidacao([this] { return validaSerie(); });
    // The mark is set before the focus moves, because the focus handler does nothing without it.
    // If the handler has refilled the grids, the mark is blank and the direct call below returns
    // at once, so they are not read twice.
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // The focus handler refills the grids; without a visible window the focus never arrives.
    verificaRetorno();
}

void JanelaNotaMestre::verificaRetorno() {
    // The mark makes this harmless when cmdLimpar gets the focus in the usual way, with no detail
    // window returning.
    if (txtPChave->text().trimmed().isEmpty()) return;
    // A sub-window's return reached at a run's pulse: the grids are read once the run has ended.
    if (LongRun::putOff(this, "retorno", [this] { verificaRetorno(); })) return;
    preencheGrades();
    // Cleared only after the grids were read. When the work is put off the mark stays, so the
    // later call still passes the test at the top.
    txtPChave->clear();
}

}  // namespace vexqz::docs
