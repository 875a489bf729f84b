/*
 * Imports titles from the host system for one register and a period, in two steps: the documents
 * registered, then the instalments paid. Each step runs a query, gathers payments of one document
 * and day into one title, converts the amounts, and queues the result. The queue is written in
 * batches, after a single read has told which keys belong to the other register. The window at the
 * end checks the dates, runs both steps and lists their results. Source columns are read by
 * position, so the queries and the code that reads them must change together.
 */
#include "in86/finance/ImportacaoTitulosHost.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "in86/auxiliary/ImportacoesAuxiliares.h"
#include "in86/finance/RegrasTitulos.h"
#include "in86/stock/RegrasEstoque.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "in86/finance/FinanceTitleGateway.h"
#include "in86/frame/FieldRules.h"
#include "in86/frame/In86Window.h"
#include "in86/frame/HostNoteImport.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// An invalid date has no text form and gives an empty string; the caller that needs a fixed width
// pads it.
QString hostDateText(const QVariant& v) { return hostDate(v).toString(u"yyyyMMdd"_s); }

// A NULL amount becomes a default Valor instead of going through the conversion.
Valor nullableAmount(const QVariant& v) { return v.isNull() ? Valor() : Valor::fromVariant(v); }

// Positions 0 to 11 are read by number further down: 4 is the operation date, 6 the total, 7 to 9
// the document's code, series and number, 10 the issue date and 11 the currency. Both lists must
// keep this order, and new columns can only go at the end with the later positions moved along.
const QString kDocumentoPagar =
    u"SELECT S.AEMPR_CONTA, D.CODIGOUNIDADE, D.TIPOEMPRESA, D.CODIGOEMPRESA, D.CHEGADA, D.HISTORICO, D.VALORTOTAL, "
    "D.CODIGODOCUMENTO, D.SERIE, D.NUMERO, D.EMISSAO, D.MOEDA"_s;
const QString kDocumentoReceber =
    u"SELECT S.AEMPR_CONTA, D.CODIGOUNIDADE, D.TIPOEMPRESA, D.CODIGOEMPRESA, D.EMISSAO, D.HISTORICO, D.VALORTOTAL, "
    "D.CODIGODOCUMENTO, D.SERIE, D.NUMERO, D.EMISSAO, D.MOEDA"_s;
// These twelve amounts land in positions 12 to 23, in the order of the campos array in
// importaEtapa.
const QString kParcela =
    u", P.VALOR, P.VALORMULTA, P.VALORJUROS, P.VALOROUTROC, P.VALORIRRF, P.VALORINSS, P.VALORCSLL, P.VALORCOFINS, "
    "P.VALORPIS, P.VALORISS, P.VALOROUTROD, P.VALORDESCONTO"_s;
// An inner join: a document whose partner has no row in SUPAEMPR is not returned at all.
const QString kParceiro = u" JOIN SUPAEMPR S ON S.AEMPR_TIPO = D.TIPOEMPRESA AND S.AEMPR_CODIGO = D.CODIGOEMPRESA"_s;
const QString kOrdem = u", D.CODIGOUNIDADE, D.CODIGODOCUMENTO, D.SERIE, D.NUMERO"_s;

// The earliest due date of the document D's instalments, read with the document (column 12)
// instead of once per document.
QString menorVencimento(bool receber) {
    QString sql = u", (SELECT MIN(V.VENCIMENTO) FROM "_s + (receber ? u"PARCELAR"_s : u"PARCELAP"_s) +
                  u" V WHERE V.CODIGOEMP = D.CODIGOEMP AND V.CODIGOUNIDADE = D.CODIGOUNIDADE AND "
                  "V.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND V.SERIE = D.SERIE AND V.NUMERO = D.NUMERO"_s;
    // Payables are matched by partner as well, since two suppliers may use the same document
    // number; without this the due date could come from another supplier's document.
    if (!receber) sql += u" AND V.TIPOEMPRESA = D.TIPOEMPRESA AND V.CODIGOEMPRESA = D.CODIGOEMPRESA"_s;
    return sql + u')';
}

// Both forms take the same three parameters: company, first day, and the day after the last one.
// The upper limit is exclusive, so a value with a time of day on the last day still counts.
QString consulta(bool receber, bool baixas) {
    if (!baixas) {
        const QString data = receber ? u"D.EMISSAO"_s : u"D.CHEGADA"_s;
        return (receber ? kDocumentoReceber : kDocumentoPagar) + menorVencimento(receber) + u" FROM "_s +
               (receber ? u"DOCUMENTOR"_s : u"DOCUMENTOP"_s) + u" D"_s + kParceiro + u" WHERE D.CODIGOEMP = ? AND "_s +
               data + u" >= ? AND "_s + data + u" < ? ORDER BY D.TIPOEMPRESA, D.CODIGOEMPRESA, "_s + data + kOrdem;
    }
    // One row per instalment paid in the period, each document's instalments together in the
    // order of their payments, so those of one day follow one another whatever was paid between.
    QString sql = (receber ? kDocumentoReceber : kDocumentoPagar);
    // Puts the payment date in position 4. The receivables list holds D.EMISSAO twice, and replace
    // changes every match, so D.HISTORICO is included in the search text to leave the issue date
    // in position 10 alone.
    sql.replace(receber ? u"D.EMISSAO, D.HISTORICO"_s : u"D.CHEGADA"_s,
                receber ? u"P.RECEBIMENTO, D.HISTORICO"_s : u"P.RECEBIMENTO"_s);
    // Each instalment's due date (column 24): the earliest of a day's payments is its title's.
    sql += kParcela + u", P.VENCIMENTO FROM "_s + (receber ? u"PARCELAR"_s : u"PARCELAP"_s) + u" P JOIN "_s +
           (receber ? u"DOCUMENTOR"_s : u"DOCUMENTOP"_s) +
           u" D ON D.CODIGOEMP = P.CODIGOEMP AND D.CODIGOUNIDADE = P.CODIGOUNIDADE AND "
           "D.CODIGODOCUMENTO = P.CODIGODOCUMENTO AND D.SERIE = P.SERIE AND D.NUMERO = P.NUMERO"_s;
    // The instalment needs the partner too for payables, or it would join the documents of other
    // suppliers with the same number.
    if (!receber) sql += u" AND D.TIPOEMPRESA = P.TIPOEMPRESA AND D.CODIGOEMPRESA = P.CODIGOEMPRESA"_s;
    sql += kParceiro + u" WHERE P.CODIGOEMP = ? AND P.RECEBIMENTO >= ? AND P.RECEBIMENTO < ? "
                       "ORDER BY D.TIPOEMPRESA, D.CODIGOEMPRESA"_s +
           kOrdem + u", P.RECEBIMENTO"_s;
    return sql;
}

// One source row (a document, or a document's payments of one day).
struct Fonte {
    QSqlRecord documento;
    Valor liquido;
    QDate vencimento;  // the earliest due date of its instalments (invalid: none)
};

// The earlier of two due dates, an invalid one counting as none.
QDate maisCedo(const QDate& a, const QDate& b) { return !a.isValid() || (b.isValid() && b < a) ? b : a; }

// Imports one step; false when a row another station holds or a lost connection stopped the run.
bool importaEtapa(const QString& registro, bool baixas, const QDate& inicial, const QDate& final,
                  ResultadoImportacaoHost& r) {
    const bool receber = registro == u"CR"_s;
    const QString letra = LetraRegistroTitulos(registro);
    // Registrations are stored with operation "C" and payments with the register's own letter. As
    // the operation is part of the key, a document issued and paid on the same day gives two
    // titles, not one that replaces the other.
    const QString operacao = baixas ? letra : u"C"_s;
    const QString emp = gSessao().gCodigoEmp;
    const QString outro = u"Registro cadastrado no "_s + NomeRegistroTitulos(receber ? u"CP"_s : u"CR"_s);
    // A document, or a document's payments of one day.
    auto grupo = [](const QSqlRecord& x) {
        // The unit, the partner's type and code, and the document's code, series and number,
        // followed by the day. Two instalments paid on 10 March share this text; one paid on 11
        // March does not.
        QStringList g;
        for (int i : {1, 2, 3, 7, 8, 9}) g << x.value(i).toString();
        return g.join(u'|') + u'|' + hostDateText(x.value(4));
    };
    // The rows waiting for the check that the other register does not hold their keys, made
    // for kChecados of them in one read instead of one read per row.
    struct Pendente {
        QString descricao;
        QVariantList chave, valores;
    };
    // With 120 rows to write and none lacking a quote, the check takes three reads, for 50, 50 and
    // 20 keys.
    constexpr int kChecados = 50;
    QList<Pendente> pendentes;
    // Writes the rows waiting; false when a row another station holds stopped the run.
    auto escreve = [&] {
        // The queue is emptied before the writing starts, so the next call begins with new rows
        // only. An empty queue is harmless: no read is made and the loop does not run.
        const QList<Pendente> lote = std::exchange(pendentes, {});
        QList<QVariantList> chaves;
        for (const Pendente& p : lote) chaves << p.chave;
        // The answer holds positions in the key list, which was filled in the order of the batch,
        // so the same index serves both.
        const QSet<int> alheias = FinanceTitleGateway::heldByOther(gBancoDados(), chaves, letra);
        for (int i = 0; i < lote.size(); ++i) {
            // The key is the register's whatever its register: a key of the other one is left to it.
            if (alheias.contains(i)) r.recusados << lote.at(i).descricao + u": "_s + outro;
            else if (!SubstituiRegistroHost(r, lote.at(i).descricao, FinanceTitleGateway::titles(), lote.at(i).chave,
                                            lote.at(i).valores))
                return false;
        }
        return true;
    };
    // Takes one source row; false when a row another station holds stopped the run.
    auto grava = [&](const Fonte& f) {
        const QSqlRecord& d = f.documento;
        // Counts titles and not source rows: three instalments of a document paid on one day count
        // as one.
        ++r.lidos;
        const QDate dia = hostDate(d.value(4));
        const QString participante = CodigoParticipanteHost(d.value(2).toString(), d.value(3).toString());
        const QString descricao = u"Documento "_s + participante.trimmed() + u' ' + d.value(7).toString().trimmed() +
                                  u'/' + d.value(8).toString().trimmed() + u'/' + d.value(9).toString().trimmed() +
                                  u" de "_s + dia.toString(u"dd/MM/yyyy"_s);
        // The quotes of the document's issue (registrations) or of the payment.
        const QDate dataCotacao = baixas ? dia : hostDate(d.value(10));
        const Valor total = nullableAmount(d.value(6));
        // The first amount is what was moved, the net payment or the whole document, and the
        // second is the document total in both steps. The quote date goes as a number, so 15 March
        // 2024 is passed as 20240315.
        const ConversaoTitulo c =
            ConverteTitulo(baixas ? f.liquido : total, total, d.value(11).toString(), gSessao().gMoedaPadrao,
                           dataCotacao.toString(u"yyyyMMdd"_s).toInt(), [](const QString& m, int dt, bool* sem) {
                               return CotacaoMoeda(m, dt, sem);
                           });
        // A title without a quote is refused but the run goes on. The rows queued before it are
        // written first, so their own refusals come ahead of it in the list.
        if (c.semCotacao) {
            // Listed in its place, after the rows before it.
            if (!escreve()) return false;
            r.recusados << descricao + u": sem cotação da moeda "_s + d.value(11).toString().trimmed() + u" em "_s +
                               dataCotacao.toString(u"dd/MM/yyyy"_s);
            return true;
        }
        // A title with no valid due date is stored with eight zeros.
        const QString vencimento = f.vencimento.isValid() ? f.vencimento.toString(u"yyyyMMdd"_s) : u"00000000"_s;
        const QString dataOperacao = dia.toString(u"yyyyMMdd"_s);
        // The six values follow the key order declared in FinanceTitleGateway::titles(): company,
        // participant, document type, number, operation date, operation.
        const QVariantList chave{emp, participante, fixedText(d.value(7), 3), fixedText(d.value(9), 12), dataOperacao, operacao};
        // These follow the column order of titles(). The widths are applied here because that
        // declaration adds no padding; the file number is stored as 12 blanks and the register
        // letter comes last.
        const QVariantList valores{fixedText(d.value(0), 28),
                                   fixedText(d.value(5).toString().trimmed(), 50),
                                   storedAmount(c.operacao),
                                   storedAmount(c.original),
                                   hostDateText(d.value(10)).leftJustified(8, u' ', true),
                                   vencimento,
                                   QString(12, u' '),
                                   letra};
        pendentes.append({descricao, chave, valores});
        // True may mean only that the row was queued. A failure to write it shows at the fiftieth
        // queued row, at a missing quote or at the end of the run.
        return pendentes.size() < kChecados || escreve();
    };
    // The rows come one at a time; a group is written once the next row leaves it.
    std::optional<Fonte> aberto;
    // Shared by the two functions below: once a write has stopped the run, the closing one must
    // not write anything more.
    bool segue = true;
    // A period ending on 31 March is sent with 1 April as its exclusive limit.
    forEachHostRow(r, consulta(receber, baixas), {emp, inicial, final.addDays(1)}, [&](const QSqlRecord& x) {
        Valor liquido;
        if (baixas) {
            ParcelaTitulo p;
            Valor* campos[] = {&p.valor, &p.multa,   &p.juros, &p.outrosCreditos, &p.irrf,          &p.inss,
                               &p.csll,  &p.cofins,  &p.pis,   &p.iss,            &p.outrosDebitos, &p.desconto};
            // Position 12 is the first of the twelve amounts, so i = 11 reads the discount in
            // position 23.
            for (int i = 0; i < 12; ++i) *campos[i] = nullableAmount(x.value(12 + i));
            liquido = ValorLiquidoParcela(p);
            // Comparing with the open group alone is enough, because the query keeps a document's
            // payments together and in date order. Another order would split a day into several
            // titles with the same key.
            if (aberto && grupo(aberto->documento) == grupo(x)) {
                aberto->liquido += liquido;
                aberto->vencimento = maisCedo(aberto->vencimento, hostDate(x.value(24)));
                return true;
            }
        }
        // The row belongs to a new title, so the open one is complete and can be taken. In the
        // registration step no group is ever joined, and each row closes the one before it.
        if (aberto) segue = grava(*aberto);
        // The due date is in position 24 after the instalment amounts, or in position 12 when the
        // query carries no instalments. The net amount is used only for payments.
        aberto = Fonte{x, liquido, hostDate(x.value(baixas ? 24 : 12))};
        return segue;
    }, [&] {
        // The last title has no following row to close it, so it is taken here; then the batch
        // that did not reach 50 is written.
        if (segue && aberto) segue = grava(*aberto);
        if (segue) segue = escreve();
    });
    return segue && !r.interrompida;
}

}  // namespace

ResultadoImportacaoTitulos ImportaTitulosHost(const QString& registro, const QDate& inicial, const QDate& final) {
    ResultadoImportacaoTitulos r;
    // The payments step runs only when the registrations were completed; otherwise its result
    // stays as created, with nothing read.
    if (importaEtapa(registro, false, inicial, final, r.cadastros)) importaEtapa(registro, true, inicial, final, r.baixas);
    return r;
}

}  // namespace vexqz::in86

namespace vexqz {

using namespace Qt::StringLiterals;
using in86::ImportaTitulosHost, in86::NomeRegistroTitulos, in86::ResultadoImportacaoTitulos,
    in86::setTypedDigits;

// Builds the date fields, the occurrence list and the buttons. The import button starts disabled,
// and the date checks receive it because its state depends on them.
frmMovQZFINTIer::frmMovQZFINTIer(const QString& registro, QWidget* parent)
    : ImportWindow(u"frmMovQZFINTIer"_s,
                       u"Importação de Registro do "_s + NomeRegistroTitulos(registro) + u" do Sistema"_s, parent),
      m_registro(registro) {
    layoutCampos()->addWidget(new QLabel(u"Data das Operações"_s, this), 0, 0, 1, 2);
    for (const auto& [nome, rotulo, dica] :
         {std::tuple{u"txtInicial"_s, u"Inicial"_s,
                     u"Informe a data inicial dos registros a importar. F2 - Consulta o Calendário."_s},
          std::tuple{u"txtFinal"_s, u"Final"_s,
                     u"Informe a data final dos registros a importar. F2 - Consulta o Calendário."_s}}) {
        novoCampoData(nome, rotulo, dica);
    }
    m_lista = occurrenceList(this, layoutCampos());
    novoBotao(u"cmdIncluir"_s, u"&Importar"_s,
              u"Importa registros do "_s + NomeRegistroTitulos(registro) + u" do Sistema conforme parâmetros informados"_s);
    novoBotao(u"cmdLimpar"_s, u"&Limpar"_s);
    novoBotao(u"cmdFim"_s, u"&Fim"_s, u"Terminar a execução do programa"_s);
    // The dates lead straight to the buttons; the run's occurrences are read after them.
    setTabOrder(botao(u"cmdFim"_s), m_lista);
    connect(botao(u"cmdIncluir"_s), &QPushButton::clicked, this, [this] { importar(); });
    // Import is disabled along with the clearing, since the dates it had been enabled for are
    // gone.
    connect(botao(u"cmdLimpar"_s), &QPushButton::clicked, this, [this] {
        botao(u"cmdIncluir"_s)->setEnabled(false);
        setTypedDigits(campo(u"txtInicial"_s), {});
        setTypedDigits(campo(u"txtFinal"_s), {});
        campo(u"txtInicial"_s)->setFocus();
    });
    connect(botao(u"cmdFim"_s), &QPushButton::clicked, this, [this] { close(); });
    botao(u"cmdIncluir"_s)->setEnabled(false);
    resize(620, 420);
}

// Moves on to the final date only when the user leaves the field with Enter; during a full check
// from ValidaCampos the focus stays where it is.
bool frmMovQZFINTIer::validaInicial() {
    const bool ok = checkInitialDate(this, campo(u"txtInicial"_s), botao(u"cmdIncluir"_s),
                                     u"Informe a data inicial dos registros a importar."_s);
    if (ok && !m_validacao) campo(u"txtFinal"_s)->setFocus();
    return ok;
}

bool frmMovQZFINTIer::validaFinal() {
    const bool ok = checkPeriod(this, campo(u"txtInicial"_s), campo(u"txtFinal"_s), botao(u"cmdIncluir"_s),
                                u"Informe a data inicial dos registros a importar."_s,
                                u"Informe a data final dos registros a importar."_s);
    if (ok && !m_validacao) botao(u"cmdIncluir"_s)->setFocus();
    return ok;
}

// Sets m_validacao around both checks so that a success does not move the focus, and resets it
// afterwards so Enter works normally again. The final date is not looked at when the initial one
// fails.
bool frmMovQZFINTIer::ValidaCampos() {
    m_validacao = true;
    const bool ok = validaInicial() && validaFinal();
    m_validacao = false;
    return ok;
}

// Checks the dates again before reading them, because a field may have been edited after it was
// accepted.
void frmMovQZFINTIer::importar() {
    if (!ValidaCampos()) return;
    const QDate inicial = fieldDate(campo(u"txtInicial"_s));
    const QDate final = fieldDate(campo(u"txtFinal"_s));
    executa({u"cmdIncluir"_s}, [&] {
        ResultadoImportacaoTitulos r;
        // When the database fails, r is never assigned, so the error is reported alone and no
        // counts are shown.
        try {
            r = ImportaTitulosHost(m_registro, inicial, final);
        } catch (const DatabaseError& e) {
            reportDatabaseError(this, e, kErrorsGoOn);
            return;
        }
        reportHostRun(this, m_lista, u"Cadastramento"_s, r.cadastros,
                      u"Não existem registros de cadastramento a importar no Período informado"_s);
        // After an interrupted first step the payments were not attempted, and reporting them
        // would wrongly say that the period has none.
        if (r.cadastros.interrompida) return;
        reportHostRun(this, m_lista, m_registro == u"CR"_s ? u"Recebimento"_s : u"Pagamento"_s, r.baixas,
                      u"Não existem registros de pagamento a importar no Período informado"_s);
    });
    // "&Importar" waits for the final date to be accepted again.
    botao(u"cmdIncluir"_s)->setEnabled(false);
    campo(u"txtInicial"_s)->setFocus();
}

// Handles keys only for the two date fields. Enter, on the main keys or the keypad, and F2 are
// consumed here; every other event goes on to the base.
bool frmMovQZFINTIer::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && (e == campo(u"txtInicial"_s) || e == campo(u"txtFinal"_s))) {
        if (event->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(event);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                if (e == campo(u"txtInicial"_s)) validaInicial();
                else validaFinal();
                return true;
            }
            if (ke->key() == Qt::Key_F2) {
                // The calendar is opened for the field in use, and the focus is then put back
                // there so the user can confirm the date with Enter.
                consultaCalendario(e);
                e->setFocus();
                return true;
            }
        }
    }
    return ImportWindow::eventFilter(watched, event);
}

}  // namespace vexqz
