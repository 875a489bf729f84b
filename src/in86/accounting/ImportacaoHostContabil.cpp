/*
 * Imports accounting entries or monthly balances from the host tables into the IN86 registers, for
 * one chart of accounts and one period, and holds the window that runs it. The window checks plan
 * and period, then calls ImportaLancamentosHost or ImportaSaldosHost, as m_saldos says. Both read
 * the host row by row and replace each target row by its key, so a period can be imported again.
 * Counts and refusals gather in a ResultadoImportacaoHost, which the window lists at the end.
 */
#include "in86/accounting/ImportacaoHostContabil.h"

#include "run/LongRun.h"
#include "common/HostRowStream.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/Valor.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "common/WaitCursor.h"
#include "in86/accounting/RegrasContabeis.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/MaskedEdit.h"
#include "in86/accounting/LedgerGateway.h"
#include "in86/frame/TableColumns.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/HostNoteImport.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// Replaces one row by key: delete and insert in one transaction, a unit of the run's batch.
// Answers false when a station holds the row (the run stops); other failures are listed and
// the run goes on.
bool substitui(ResultadoImportacaoHost& r, const QString& chave, const DocumentTable& tabela,
               const QVariantList& chaves, const QVariantList& valores) {
    // replaceRow makes the unit of work and SubstituiNotaHost carries it out, noting the outcome
    // in r. The lambdas below pass the answer on to forEachHostRow, where false ends the reading.
    return SubstituiNotaHost(r, replaceRow(chave, tabela, chaves, valores));
}

}  // namespace

// The query gives one row per history line, so a posting line with three history lines arrives as
// three rows. They are gathered in primeira and historico and written as one entry.
ResultadoImportacaoHost ImportaLancamentosHost(const QString& plano, const QDate& inicial, const QDate& final) {
    ResultadoImportacaoHost r;
    const QString emp = gSessao().gCodigoEmp;
    // The posting line being gathered: its first row and its history so far.
    std::optional<QSqlRecord> primeira;
    QString historico;
    // Stays true until a history line is seen; a posting line that ends with it still true is
    // refused.
    bool semHistorico = true;
    bool parou = false;
    // Writes the posting line gathered; false when a station holds it (the run stops).
    const auto gravaLinha = [&] {
        // Nothing is gathered before the first row, nor when the query returned none.
        if (!primeira) return true;
        // Empties primeira as it takes the row out, so the next row starts a new posting line and
        // this one cannot be written twice.
        const QSqlRecord p = *std::exchange(primeira, std::nullopt);
        const QString lote = p.value(0).toString(), linha = p.value(2).toString();
        const QString chave = u"Lote "_s + lote.trimmed() + u" linha "_s + linha.trimmed();
        // A refusal is listed and answers true: it does not stop the run.
        if (semHistorico) {
            r.recusados << chave + u": lançamento sem histórico"_s;
            return true;
        }
        // The order is that of the entry's columns without the two key ones. The contra account is
        // filled with 28 blanks, since the query reads none. The history is padded to 150 and cut
        // there: "ABC" and "DEF" become "ABCDEF" and 144 blanks.
        const QVariantList valores{hostDate(p.value(1)).toString(u"yyyyMMdd"_s),
                                   fixedText(p.value(3), 28),
                                   fixedText(p.value(4), 28),
                                   QString(28, u' '),
                                   storedAmount(Valor::fromVariant(p.value(5))),
                                   p.value(6).toString(),
                                   historico.leftJustified(150, u' ', true)};
        // Batch and line, padded to 12, are the key after the company, so importing the same line
        // again replaces it. Entries of zero never get here: the query leaves them out.
        return substitui(r, chave, LedgerGateway::entries(), {emp, fixedText(lote, 12), fixedText(linha, 12)}, valores);
    };
    // An outer join: a posting line without history lines is seen, so it can be listed. One
    // posting line is the consecutive rows of its batch and line, written once the next begins.
    forEachHostRow(
        r,
        u"SELECT D.CODIGOLOTE, D.DATALANCAMENTO, D.LINHALOTE, D.CODIGOCONTA, D.APLICACAO, D.VALOR, D.SINAL, "
        "H.HISTORICO, H.LinhaHistorico FROM LOTEDETALHE D LEFT JOIN LOTEHISTORICO H ON H.CODIGOEMP = D.CODIGOEMP AND "
        "H.CODIGOPLANO = D.CODIGOPLANO AND H.CODIGOLOTE = D.CODIGOLOTE AND H.LINHALOTE = D.LINHALOTE "
        "WHERE D.CODIGOEMP = ? AND D.CODIGOPLANO = ? AND D.DATALANCAMENTO BETWEEN ? AND ? AND D.VALOR <> 0 "
        "ORDER BY D.CODIGOLOTE, D.DATALANCAMENTO, D.LINHALOTE, H.LinhaHistorico"_s,
        {emp, plano, inicial, final},
        [&](const QSqlRecord& atual) {
            // A change of batch or line closes the posting line. With rows 12/1, 12/1, 12/2, the
            // third one writes 12/1 and then starts 12/2. This relies on the ORDER BY, which keeps
            // the history lines of a posting line together and in sequence.
            if (primeira && (atual.value(0).toString() != primeira->value(0).toString() ||
                             atual.value(2).toString() != primeira->value(2).toString())) {
                if (!gravaLinha()) {
                    // Remembered for the closing step below, which must not write after a stop.
                    parou = true;
                    return false;
                }
            }
            if (!primeira) {
                primeira = atual;
                historico.clear();
                semHistorico = true;
                // Counts posting lines, not rows: three history lines still count one.
                ++r.lidos;
            }
            // Tests the history line's number, which the outer join leaves null when there is no
            // history. A history line with an empty text therefore still counts as one. Pieces are
            // joined without a separator.
            if (!atual.isNull(8)) {
                semHistorico = false;
                historico += atual.value(7).toString();
            }
            return true;
        },
        [&] {
            // The last posting line has no next row to set off its writing, so it is written when
            // the rows end. Its answer is not needed, as there is nothing left to stop.
            if (!parou) gravaLinha();
        });
    return r;
}

// Here a host row is already a whole balance, so each one is written as it is read and no closing
// step is needed.
ResultadoImportacaoHost ImportaSaldosHost(const QString& plano, const QDate& mesInicial, const QDate& mesFinal) {
    ResultadoImportacaoHost r;
    const QString emp = gSessao().gCodigoEmp;
    forEachHostRow(
        r,
        u"SELECT MES, CODIGOCONTA, SALDOANTERIOR, DEBITO, CREDITO FROM SALDOCONTABIL WHERE CODIGOEMP = ? AND "
        "CODIGOPLANO = ? AND MES BETWEEN ? AND ? ORDER BY MES, CODIGOCONTA"_s,
        {emp, plano, mesInicial, mesFinal}, [&](const QSqlRecord& s) {
            ++r.lidos;
            const QString mes = hostDate(s.value(0)).toString(u"yyyyMMdd"_s);
            const QString conta = fixedText(s.value(1), 28);
            const Valor anterior = Valor::fromVariant(s.value(2));
            const Valor debitos = Valor::fromVariant(s.value(3));
            const Valor creditos = Valor::fromVariant(s.value(4));
            // The closing balance is worked out, not read: opening plus debits minus credits. With
            // 100.00, 50.00 and 30.00 it is 120.00. SaldoComSinal then gives amount and sign
            // apart, as the two are stored in separate columns.
            const SaldoSinal abertura = SaldoComSinal(anterior);
            const SaldoSinal fechamento = SaldoComSinal(anterior + debitos - creditos);
            // Used in the occurrence list: the month 20240301 shows as 03/2024.
            const QString chave = u"Mês "_s + mes.mid(4, 2) + u'/' + mes.left(4) + u" conta "_s + conta.trimmed();
            return substitui(r, chave, LedgerGateway::balances(), {emp, mes, conta},
                             {abertura.valor.toVariant(2), abertura.sinal, storedAmount(debitos),
                              storedAmount(creditos), fechamento.valor.toVariant(2), fechamento.sinal});
        });
    return r;
}

// ================================================================ window

JanelaImportacaoContabil::JanelaImportacaoContabil(bool saldos, QWidget* parent) : In86Window(parent), m_saldos(saldos) {
    // The same two names under which Registration.cpp registers this window.
    setObjectName(saldos ? u"frmMovQZCTBSIer"_s : u"frmMovQZCTBLIer"_s);
    setWindowTitle(CaptionJanela(saldos ? u"Importação de Saldos Contábeis do Sistema"_s
                                        : u"Importação de Lançamentos Contábeis do Sistema"_s));
    auto* outer = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    outer->addLayout(g);
    auto rotulo = [this](const QString& t) { return new QLabel(t, this); };
    m_plano = new QLineEdit(this);
    m_plano->setObjectName(u"txtCódigoPlano"_s);
    // The length of a plan code; validaPlano pads shorter ones to it.
    m_plano->setMaxLength(3);
    // Room for what the plan says from the start: the window keeps its width when it is read.
    m_descricao = descriptionPanel(this, u"txtDescriçãoPlano"_s, 20);
    m_moeda = descriptionPanel(this, u"txtMoedaPlano"_s, 5);
    g->addWidget(rotulo(u"Plano"_s), 0, 0);
    g->addWidget(m_plano, 0, 1);
    g->addWidget(rotulo(u"Descrição"_s), 0, 2);
    g->addWidget(m_descricao, 0, 3);
    g->addWidget(rotulo(u"Moeda"_s), 0, 4);
    g->addWidget(m_moeda, 0, 5);
    // Balances are asked by month and year, entries by full date; the checks below expect six and
    // eight digits to match.
    const QString mascara = saldos ? u"##/####"_s : u"##/##/####"_s;
    m_inicial = new MaskedEdit(mascara, this);
    m_final = new MaskedEdit(mascara, this);
    m_inicial->setObjectName(u"txtInicial"_s);
    m_final->setObjectName(u"txtFinal"_s);
    // The cast holds because both fields were created as MaskedEdit just above; keep it in step if
    // their class changes.
    for (QLineEdit* e : {m_inicial, m_final}) static_cast<MaskedEdit*>(e)->setPromptChar(u' ');
    g->addWidget(rotulo(saldos ? u"Mês do Saldo"_s : u"Data do Lançamento"_s), 1, 0, 1, 2);
    g->addWidget(rotulo(u"Inicial"_s), 2, 0);
    g->addWidget(m_inicial, 2, 1);
    g->addWidget(rotulo(u"Final"_s), 2, 2);
    g->addWidget(m_final, 2, 3);
    // The plan's code and the dates are short: the spare width goes to the description, and the
    // currency keeps its room at the row's end instead of being squeezed to a sliver.
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    m_plano->setMaximumWidth(w * 8);
    for (QLineEdit* e : {m_inicial, m_final}) e->setMaximumWidth(w * 14);
    m_moeda->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    g->setColumnStretch(3, 1);
    outer->addWidget(rotulo(u"Ocorrências de Processamento"_s));
    m_lista = newOccurrenceList(this);
    outer->addWidget(m_lista);
    auto* botoes = new QHBoxLayout;
    outer->addLayout(botoes);
    auto novoBotao = [this, botoes](const QString& nome, const QString& legenda, const QString& dica) {
        QPushButton* b = addButton(botoes, nome, legenda);
        // eventFilter reads this property back to show the button's hint when it gains the focus.
        b->setProperty("dica", dica);
        return b;
    };
    m_importar = novoBotao(u"cmdIncluir"_s, u"&Importar"_s,
                           saldos ? u"Importa Saldos contábeis do Sistema conforme parâmetros informados"_s
                                  : u"Importa lançamentos contábeis do Sistema conforme parâmetros informados"_s);
    m_limpar = novoBotao(u"cmdLimpar"_s, u"&Limpar"_s, {});
    m_fim = novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    connect(m_importar, &QPushButton::clicked, this, [this] { importar(); });
    connect(m_limpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(m_fim, &QPushButton::clicked, this, [this] { close(); });
    m_hint = addHintLine(outer);
    // Hints, F2, Enter and the completion of years in these fields all go through eventFilter.
    for (QLineEdit* e : {m_plano, m_inicial, m_final}) e->installEventFilter(this);
    m_plano->setText(PlanoContasAtual());
    // Stays off until validaFinal accepts the whole period.
    m_importar->setEnabled(false);
    resize(620, 360);
}

// Looks a field up by its object name and gives null when there is none, so these names are part
// of the window's interface.
QLineEdit* JanelaImportacaoContabil::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }
QPushButton* JanelaImportacaoContabil::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

// Always answers false, so that a check can warn, move the focus and fail in one return. A null
// widget leaves the focus where it is.
bool JanelaImportacaoContabil::falha(QWidget* w, const QString& msg) {
    DialogService::instance().message(this, msg, MsgIcon::Warning);
    if (w) w->setFocus();
    return false;
}

bool JanelaImportacaoContabil::validaPlano() {
    // Cleared first, so that a failed check does not leave the previous plan's description beside
    // the new code.
    m_descricao->clear();
    m_moeda->clear();
    if (m_plano->text().trimmed().isEmpty()) return falha(m_plano, u"Código inválido, não pode estar em branco."_s);
    // Pads the code to three, "1" becoming "1" and two blanks, and puts it back in the field,
    // because importar passes the field's text to the query as it stands.
    m_plano->setText(TiraApostrofo(m_plano->text()).leftJustified(3, u' ', true));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(u"SELECT Descricao, Moeda FROM PLANO WHERE CODIGOEMP = ? AND CODIGOPLANO = ?"_s,
                                {gSessao().gCodigoEmp, m_plano->text()});
    } catch (const DatabaseError& e) {
        // A database error counts as a failed check once reported, so the import does not go
        // ahead.
        reportDatabaseError(this, e, kErrorsGoOn);
        return false;
    }
    if (!r) return falha(m_plano, u"Plano de Contas não cadastrado. Verifique e corrija."_s);
    m_descricao->setText(r->value(0).toString().trimmed());
    m_moeda->setText(r->value(1).toString().trimmed());
    // The focus moves on when the field is checked by itself, with Enter; during ValidaCampos it
    // stays put.
    if (!m_validacao) m_inicial->setFocus();
    return true;
}

// A month is taken as its first day: 03/2024 gives 01032024, 1 March 2024. For balances the period
// in the query thus ends on the first day of the final month.
QDate JanelaImportacaoContabil::data(QLineEdit* e) const {
    return QDate::fromString((m_saldos ? u"01"_s : QString()) + typedDigits(e), u"ddMMyyyy"_s);
}

// Checks one end of the period and writes it back in full. The order matters: the century is
// completed before the date is read, and the date must be valid before it is compared with today.
bool JanelaImportacaoContabil::validaPeriodo(QLineEdit* e, const QString& vazio) {
    QString t = typedDigits(e);
    if (t.isEmpty()) return falha(e, vazio);
    if (m_saldos) {
        t = AnoComSeculo(t);
        // Compared as text, which works because both sides have two digits: "00" and "13" are
        // refused.
        if (t.left(2) < u"01"_s || t.left(2) > u"12"_s) return falha(e, u"Mês inválido, formato incorreto."_s);
    } else {
        t = DataComSeculo(t);
    }
    const QDate d = QDate::fromString((m_saldos ? u"01"_s : QString()) + t, u"ddMMyyyy"_s);
    // The length is tested too, so that an incomplete entry is refused even if a date could be
    // read from it.
    if (!d.isValid() || t.size() != (m_saldos ? 6 : 8)) return falha(e, u"Data inválida. Verifique e corrija."_s);
    setTypedDigits(e, t);
    // Today comes from the server, not from the station's clock. The current month passes for
    // balances, as its first day is not in the future.
    if (d > DataServidor().date()) return falha(e, u"Data não pode ser a futuro. Verifique e corrija."_s);
    return true;
}

bool JanelaImportacaoContabil::validaInicial() {
    const bool ok = validaPeriodo(m_inicial, m_saldos ? u"Informe o mês inicial dos Saldos a importar."_s
                                                      : u"Informe a data inicial dos lançamentos a importar."_s);
    // Moving to the final field is right after Enter, but not while validaFinal or ValidaCampos is
    // checking.
    if (ok && !m_validacao) m_final->setFocus();
    return ok;
}

bool JanelaImportacaoContabil::validaFinal() {
    bool ok = validaPeriodo(m_final, m_saldos ? u"Informe o mês final dos Saldos a importar."_s
                                              : u"Informe a data final do lançamentos a importar."_s);
    if (ok) {
        // The initial date is checked again, as it may have changed since. The flag is raised so
        // that this does not move the focus, and the earlier value is put back because
        // ValidaCampos may already have raised it.
        const bool modo = m_validacao;
        m_validacao = true;
        ok = validaInicial();
        m_validacao = modo;
    }
    if (ok && data(m_inicial) > data(m_final))
        ok = falha(m_final, u"Data inicial não pode ser maior a final. Verifique e corrija."_s);
    // Set on both outcomes, so a period that has become invalid also turns the button off.
    m_importar->setEnabled(ok);
    if (ok && !m_validacao) m_importar->setFocus();
    return ok;
}

// Stops at the first field that fails, with the focus left there by falha. The flag is lowered
// afterwards, or Enter would no longer move from field to field.
bool JanelaImportacaoContabil::ValidaCampos() {
    m_validacao = true;
    const bool ok = validaPlano() && validaInicial() && validaFinal();
    m_validacao = false;
    return ok;
}

void JanelaImportacaoContabil::importar() {
    // Clear and End are off from the checks to the end of the run; each way out has to turn them
    // on again.
    m_limpar->setEnabled(false);
    m_fim->setEnabled(false);
    if (!ValidaCampos()) {
        m_limpar->setEnabled(true);
        m_fim->setEnabled(true);
        return;
    }
    m_importar->setEnabled(false);
    // Declared outside the block below so that the result is shown after the wait cursor and the
    // run have ended with it.
    ResultadoImportacaoHost r;
    bool erro = false;
    {
        WaitCursor espera;
        // The desk repaints while the rows are imported; the window cannot close meanwhile.
        LongRun corrida(this);
        try {
            r = m_saldos ? ImportaSaldosHost(m_plano->text(), data(m_inicial), data(m_final))
                         : ImportaLancamentosHost(m_plano->text(), data(m_inicial), data(m_final));
        } catch (const DatabaseError& e) {
            // Keeps a failed run from being reported below as one that found nothing.
            erro = true;
            reportDatabaseError(this, e, kErrorsGoOn);
        }
    }
    if (!erro) {
        if (r.vazia())
            DialogService::instance().message(this,
                                              m_saldos ? u"Não existem Saldos a importar no Plano/Período informado"_s
                                                       : u"Não existem lançamentos a importar no Plano/Período informado"_s,
                                              MsgIcon::None);
        else listaResultado(this, m_lista, u"Importação"_s, r);
    }
    // The import button stays off here: it takes a new check of the final field to enable it,
    // which guards against running the same import twice by a stray click.
    m_limpar->setEnabled(true);
    m_fim->setEnabled(true);
    m_plano->setFocus();
}

// Back to the starting state, with the current plan proposed again. The occurrence list is left as
// it is, so the last result can still be read.
void JanelaImportacaoContabil::limpar() {
    m_importar->setEnabled(false);
    m_plano->setText(PlanoContasAtual());
    m_descricao->clear();
    m_moeda->clear();
    setTypedDigits(m_inicial, {});
    setTypedDigits(m_final, {});
    m_plano->setFocus();
}

bool JanelaImportacaoContabil::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets have no focus or keys to handle here and go straight to the
    // base class.
    if (!w) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (w == m_plano) m_hint->setText(u"Código do Plano de Contas, F2 - Consulta Planos de Contas"_s);
        else if (w == m_inicial)
            m_hint->setText(m_saldos ? u"Informe o mês inicial dos Saldos a importar."_s
                                     : u"Informe a data inicial dos lançamentos a importar. F2 - Consulta o Calendário."_s);
        else if (w == m_final)
            m_hint->setText(m_saldos ? u"Informe o mês final dos Saldos a importar."_s
                                     : u"Informe a data final dos lançamentos a importar. F2 - Consulta o Calendário."_s);
        else if (auto* b = qobject_cast<QPushButton*>(w)) m_hint->setText(b->property("dica").toString());
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a date field completes a short year: 0324 for balances or 150324 for entries
        // goes through the century functions. Other lengths are left alone until the field is
        // checked.
        if (qobject_cast<QPushButton*>(w)) m_hint->clear();
        else if (w == m_inicial || w == m_final) {
            auto* e = static_cast<QLineEdit*>(w);
            const QString d = typedDigits(e);
            if (m_saldos && d.size() == 4) setTypedDigits(e, AnoComSeculo(d));
            if (!m_saldos && d.size() == 6) setTypedDigits(e, DataComSeculo(d));
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // F2 is consumed even where it opens nothing, as in the month fields, which have no
        // calendar.
        if (ke->key() == Qt::Key_F2) {
            if (w == m_plano)
                consultaCodigo(this, m_plano, u"Selecione um Plano"_s,
                                    u"SELECT CodigoPlano as Codigo, Descricao as Nome FROM PLANO WHERE CodigoEmp = ? "
                                    "ORDER BY CodigoEmp, CodigoPlano"_s,
                                    {gSessao().gCodigoEmp});
            else if (!m_saldos && (w == m_inicial || w == m_final)) {
                consultaCalendario(static_cast<QLineEdit*>(w));
                w->setFocus();
            }
            return true;
        }
        // Enter checks the current field, and the check itself moves the focus on when it passes.
        // On a button it acts as a click. The event is consumed so that the same key press is not
        // handled again.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (w == m_plano) validaPlano();
            else if (w == m_inicial) validaInicial();
            else if (w == m_final) validaFinal();
            else if (auto* b = qobject_cast<QPushButton*>(w)) b->click();
            return true;
        }
    }
    // Whatever was not consumed goes on, so the fields keep their normal typing and focus
    // behaviour.
    return QWidget::eventFilter(watched, event);
}

}  // namespace vexqz::in86
