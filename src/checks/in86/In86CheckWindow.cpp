/*
 * Turns a DefinicaoIN86 into a working check window with its query, grid and printed report.
 * descricaoIN86 translates the definition into the frame's DescricaoJanela, adding a month or year
 * field and extra boxes where the definition asks for them. When a query runs, the filters are
 * first saved in an object shared with the window, then the definition's own query fills the grid;
 * the report is later built from that grid and those saved filters. The free functions after the
 * window validate the period and supply the code ranges, SQL conditions and row messages from
 * which definitions are put together.
 */
#include "checks/in86/In86CheckWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "frame/ButtonBar.h"
#include "tools/Consulta.h"
#include "platform/MaskedEdit.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"

namespace vexqz::checks {

namespace {
// The field exists just for the month and year kinds, and the callers use the result without a
// null test, so this may be called for those kinds alone. descricaoIN86 keeps to that by testing
// periodo first.
MaskedEdit* campoPeriodo(const CheckWindow& w) { return w.findChild<MaskedEdit*>(QStringLiteral("txtInicial")); }

// The period's Enter validation; its failure flag is the frame's initial-date flag, so a
// query never runs on a refused period. Outside the validation mode the focus moves on.
bool validaPeriodo(CheckWindow& w, bool mes, bool modoValidacao) {
    MaskedEdit* campo = campoPeriodo(w);
    // Cleared before the checks, so that a corrected period lifts the refusal left by an earlier
    // one.
    w.erroDataInicial = false;
    QString t = campo->typedText();
    const QDate hoje = DataServidor().date();
    // The validators also change t, and may do so before refusing it: a future month has already
    // been put into its full form. The text is therefore written back before the message is looked
    // at.
    const QString mensagem = mes ? validaMesIN86(t, hoje) : validaAnoIN86(t, hoje);
    if (t != campo->typedText()) campo->setTypedText(t);
    if (!mensagem.isEmpty()) {
        w.erroDataInicial = true;
        return w.falha(mensagem, campo);
    }
    // The definition may have no range called txtCodigoInicial; the focus then stays where it is.
    if (!modoValidacao)
        if (QLineEdit* proximo = w.campo(QStringLiteral("txtCodigoInicial"))) proximo->setFocus();
    return true;
}

// Keys and focus of the period field. The look-up answers into a hidden box (its code is
// YYYYMM for a month), which hands the period to the field and runs the field's validation
// on the Enter the look-up sends.
class TeclasPeriodo : public QObject {
public:
    // The field is the parent, so Qt deletes this object together with it. The texts are copied
    // out of def, which need not live longer than the constructor.
    TeclasPeriodo(CheckWindow& w, MaskedEdit* campo, const DefinicaoIN86& def)
        : QObject(campo), m_w(w), m_campo(campo), m_mes(def.periodo == DefinicaoIN86::Periodo::Mes),
          m_dica(def.dicaPeriodo), m_titulo(def.consultaPeriodoTitulo), m_sql(def.consultaPeriodoSql) {
        // The look-up's answer gets its own box because its code may be ordered differently from
        // what the field shows. The same filter watches three objects, and eventFilter tells them
        // apart by o.
        m_resposta = new QLineEdit(&w);
        m_resposta->hide();
        campo->installEventFilter(this);
        m_resposta->installEventFilter(this);
        w.installEventFilter(this);
    }

protected:
    // Events of the window pass through untouched, key events of the hidden box are swallowed, and
    // what remains belongs to the period field, where just Enter and F2 are consumed.
    bool eventFilter(QObject* o, QEvent* e) override {
        // The type test comes first because the casts to QKeyEvent are valid for key events alone.
        const bool enter = e->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(e)->key() == Qt::Key_Enter);
        if (o == &m_w) {
            // The period is the first field: it takes the focus when the window first shows.
            if (e->type() == QEvent::Show && !m_mostrada) {
                // Set at the first Show, so showing the window again later does not pull the focus
                // back. The zero timer moves the focus after the current event is done, and with
                // m_campo as context it does nothing if the field is gone by then.
                m_mostrada = true;
                QTimer::singleShot(0, m_campo, [c = m_campo] { c->setFocus(); });
            }
            return false;
        }
        if (o == m_resposta) {
            // validaPeriodo reads the period field, not this box, so consulta() must have filled
            // the field before this Enter is handled.
            if (enter) validaPeriodo(m_w, m_mes, m_w.modoValidacao());
            return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
        }
        switch (e->type()) {
        case QEvent::FocusIn:
            RecebeFoco(m_campo, m_dica);
            break;
        case QEvent::FocusOut:
            // A month is completed on leaving the field even without Enter, since mesSql accepts
            // six digits and nothing else. A year is completed by validaAnoIN86 alone.
            if (m_mes) {
                const QString t = m_campo->typedText(), s = AnoComSeculo(t);
                if (s != t) m_campo->setTypedText(s);
            }
            PerdeFoco(m_campo);
            break;
        case QEvent::KeyPress:
            // Returning true ends the event here, so the field and its parents do not act on the
            // same Enter or F2 again.
            if (enter) {
                validaPeriodo(m_w, m_mes, m_w.modoValidacao());
                return true;
            }
            if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
                consulta();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The box is cleared first so that an old answer can't be taken for a new one. The company
    // code is the one value passed, so the definition's query needs exactly one placeholder.
    // Without a choice the period keeps its text, and the focus returns to the field in either
    // case.
    void consulta() {
        m_resposta->clear();
        if (consultaCodigo(&m_w, m_resposta, m_titulo, m_sql, {gSessao().gCodigoEmp})) {
            const QString c = m_resposta->text().trimmed();
            m_campo->setTypedText(m_mes ? mesDaConsulta(c) : c);
        }
        m_campo->setFocus();
    }

    CheckWindow& m_w;
    MaskedEdit* m_campo;
    QLineEdit* m_resposta = nullptr;
    bool m_mes;
    bool m_mostrada = false;
    QString m_dica, m_titulo, m_sql;
};

// The period field left of the ranges, and the boxes beside "Valida".
void montaProprios(const DefinicaoIN86& def, CheckWindow& w, QVBoxLayout* outer) {
    // Relies on the frame's layout as it stands at the call: item 0 of outer is the row of ranges
    // and item 1 the row with "Valida". Where such a row is not found, the new parts go into outer
    // directly.
    if (def.periodo != DefinicaoIN86::Periodo::Datas) {
        const bool mes = def.periodo == DefinicaoIN86::Periodo::Mes;
        auto* campo = new MaskedEdit(mes ? QStringLiteral("##/####") : QStringLiteral("####"), &w);
        // The object name is the link to the rest: campoPeriodo, mesSql and the saved filters find
        // the period by it. descricaoIN86 asks for no date fields with a period, which leaves the
        // name free.
        campo->setObjectName(QStringLiteral("txtInicial"));
        campo->setProperty("dica", def.dicaPeriodo);
        // As wide as its digits, so the ranges beside it keep their room.
        campo->setFixedWidth(w.fontMetrics().horizontalAdvance(mes ? QStringLiteral("00/00000") : QStringLiteral("00000")) + 16);
        auto* coluna = new QVBoxLayout;
        auto* rotulo = new QLabel(def.rotuloPeriodo, &w);
        rotulo->setObjectName(QStringLiteral("lblData"));
        coluna->addWidget(rotulo);
        coluna->addWidget(campo);
        coluna->addStretch(1);
        auto* filtros = outer->count() > 0 ? qobject_cast<QHBoxLayout*>(outer->itemAt(0)->layout()) : nullptr;
        if (filtros) filtros->insertLayout(0, coluna);
        else outer->insertLayout(0, coluna);
        // No pointer is kept because the field owns the handler.
        new TeclasPeriodo(w, campo, def);
        // First on screen, first of the chain, before the ranges made before it.
        if (QWidget* faixa = w.findChild<QWidget*>(QStringLiteral("txtCodigoInicial"))) tabBefore(&w, campo, faixa);
    }
    if (!def.caixasFora.isEmpty()) {
        auto* g = new QWidget(&w);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < def.caixasFora.size(); ++i) {
            auto* c = new QCheckBox(def.caixasFora.at(i), g);
            // value(i) gives an empty name when the list of names is shorter than the labels,
            // where at(i) would be out of range. A box without its name could not be found by
            // marcado or by the clearing code.
            c->setObjectName(def.nomesCaixasFora.value(i));
            c->installEventFilter(&w);  // Enter re-applies it, as on the frame's boxes
            l->addWidget(c);
            QObject::connect(c, &QCheckBox::clicked, &w, [&w] { w.refazConsulta(); });
        }
        l->addStretch(1);
        auto* linha = outer->count() > 1 ? qobject_cast<QHBoxLayout*>(outer->itemAt(1)->layout()) : nullptr;
        // Goes before the last item of the row: with three items the index is 2. qMax keeps the
        // index at 0 for an empty row.
        if (linha) linha->insertWidget(qMax(0, linha->count() - 1), g);
        else outer->addWidget(g);
    }
    // descricaoIN86 replaces the definition's filtrosProprios with a call to this function, so
    // without this line a definition that has both would lose its own filters.
    if (def.filtrosProprios) def.filtrosProprios(w, outer);
}

// def is a reference, so the lambdas stored in the result take copies of what they need. filtros
// is shared instead: the window holds the same object and reads there what the query lambda
// writes.
DescricaoJanela descricaoIN86(const DefinicaoIN86& def, const std::shared_ptr<FiltrosConsulta>& filtros) {
    DescricaoJanela d;
    d.nome = def.nome;
    d.titulo = def.titulo;
    d.faixaUnidades = false;
    // Either flag gives a single unit. It is compulsory with unidade, while unidadeOpcional passes
    // it on as unidadeNaValida.
    d.umaUnidade = def.unidade || def.unidadeOpcional;
    d.unidadeObrigatoria = def.unidade;
    d.unidadeNaValida = def.unidadeOpcional;
    const bool periodo = def.periodo != DefinicaoIN86::Periodo::Datas;
    // The condition groups as (semDatas || periodo): a month or year field takes the place of the
    // frame's dates.
    d.tipoData = def.semDatas || periodo ? DescricaoJanela::TipoData::Nenhum : DescricaoJanela::TipoData::Unica;
    d.rotuloDataInicial = def.rotuloData;
    d.dicaDataInicial = def.dicaDataInicial;
    d.dicaDataFinal = def.dicaDataFinal;
    d.codigos = def.codigos;
    if (def.tipoNF) d.tipoNF = {QStringLiteral("Entrada"), QStringLiteral("Saída")};
    d.cancelados = false;
    d.valores = def.valores;
    // The list chooses the total that "Valor Total na NF x Itens" compares.
    if (!def.valores.isEmpty()) d.caixaDoCampo = int(def.nomesCaixas.indexOf(QStringLiteral("chkTotalItens"))) + 1;
    d.geraArquivo = false;
    d.semTipoRegistro = true;
    d.erroMantemJanela = true;
    d.textoSemMovimento = QStringLiteral("Sem movimento");
    d.validaPropria = def.validaPropria;
    d.filtrosProprios = def.filtrosProprios;
    // Without a period or extra boxes, the definition's own function assigned above stays in place
    // and is called directly.
    if (periodo || !def.caixasFora.isEmpty())
        d.filtrosProprios = [def](CheckWindow& w, QVBoxLayout* outer) { montaProprios(def, w, outer); };
    if (periodo) {
        const bool mes = def.periodo == DefinicaoIN86::Periodo::Mes;
        // Passing true for modoValidacao keeps the focus where it is, since this check runs as
        // part of a query and not from Enter in the field.
        d.validaAposDatas = [mes](CheckWindow& w) { return validaPeriodo(w, mes, true); };
    }
    // One function clears three things: the extra boxes, whatever the definition clears itself,
    // and the period. The return on !periodo has to stand before campoPeriodo, which finds no
    // period field in the other windows.
    if (periodo || !def.caixasFora.isEmpty() || def.limpaProprios)
        d.limpaProprios = [periodo, nomes = def.nomesCaixasFora, proprios = def.limpaProprios](CheckWindow& w) {
            for (const QString& n : nomes)
                if (QCheckBox* c = w.caixa(n)) c->setChecked(false);
            if (proprios) proprios(w);
            if (!periodo) return;
            MaskedEdit* campo = campoPeriodo(w);
            campo->setTypedText({});
            // The frame puts the focus on its first range afterwards; the period comes first.
            QTimer::singleShot(0, campo, [campo] { campo->setFocus(); });
        };
    TipoRegistro t;
    t.caption = def.titulo;
    t.caixas = def.caixas;
    t.nomesCaixas = def.nomesCaixas;
    t.campoVisivel = !def.valores.isEmpty();
    t.mostradas = def.mostradas;
    t.colunas = def.colunas;
    t.ordem = def.ordem;
    t.primeiraTexto = def.primeiraTexto;
    t.primeiraChave = def.primeiraChave;
    t.titulo = def.tituloResultado;
    auto consulta = def.consulta;
    // The assignment changes the shared object, not the pointer, so m_filtros sees the new values.
    // It runs before consulta(w), so the saved filters belong to the query that fills the grid.
    t.consulta = [consulta, filtros](CheckWindow& w) {
        // The report prints the filters this query ran with.
        *filtros = fotografaFiltros(w);
        consulta(w);
    };
    // There is exactly one type, which is why preencheIN86 can take tipos.first().
    d.tipos = {t};
    // The cast holds because this description is built in the constructor of In86CheckWindow and
    // nowhere else.
    d.imprime = [](CheckWindow& w) { static_cast<In86CheckWindow&>(w).imprimir(); };
    return d;
}
}  // namespace

// Creates the shared filters before the base class is built, because descricaoIN86 already needs
// them there, when m_filtros does not exist yet.
In86CheckWindow::In86CheckWindow(const DefinicaoIN86& d, QWidget* parent)
    : In86CheckWindow(d, std::make_shared<FiltrosConsulta>(), parent) {}

// Bases are initialised before members, so descricaoIN86 copies the shared pointer into the query
// lambda before std::move empties the parameter. Swapping these roles would leave the lambda with
// a null pointer.
In86CheckWindow::In86CheckWindow(const DefinicaoIN86& d, std::shared_ptr<FiltrosConsulta> filtros, QWidget* parent)
    : CheckWindow(descricaoIN86(d, filtros), parent), m_def(d), m_filtros(std::move(filtros)) {
    // The note direction is chosen right after the dates, before the code ranges.
    QWidget* final = findChild<QWidget*>(QStringLiteral("txtFinal"));
    QCheckBox* entrada = caixa(QStringLiteral("chkNFEntrada"));
    QCheckBox* saida = caixa(QStringLiteral("chkNFSaida"));
    if (final && entrada && saida) {
        // The lookups give null where a window has no final date or no direction boxes, and the
        // tab order then stays as the frame made it. The two calls build the chain link by link:
        // final date, Entrada, Saída.
        setTabOrder(final, entrada);
        setTabOrder(entrada, saida);
    }
}

// Uses the saved filters and the current grid, so a filter changed after the query does not appear
// in the heading. A definition may leave out tituloRelatorioDe, but filtros is called without a
// test and has to be set.
ReportFrame In86CheckWindow::relatorio() const {
    RelatorioConsulta r;
    r.menu = m_def.menu;
    r.titulo = m_def.tituloRelatorioDe ? m_def.tituloRelatorioDe(*m_filtros) : m_def.tituloRelatorio;
    r.linhaEmBranco = m_def.linhaEmBranco;
    r.filtros = m_def.filtros(*m_filtros);
    r.colunas = m_def.colunasRelatorio;
    r.margem = m_def.margem;
    r.bloco = m_def.bloco;
    return montaRelatorio(r, *grade());
}

void In86CheckWindow::imprimir() {
    QPushButton* consultar = botao(QStringLiteral("cmdConsultar"));
    QPushButton* imprime = botao(QStringLiteral("cmdImprimir"));
    // With both buttons disabled, neither a new query nor a second print can be started by them
    // while the report is built from the grid. Both are used without a null test, so the window
    // must have them; cmdFim may be absent.
    consultar->setEnabled(false);
    imprime->setEnabled(false);
    ReportFrame r = relatorio();
    imprimeRelatorio(this, r);
    consultar->setEnabled(true);
    imprime->setEnabled(true);
    if (QPushButton* fim = botao(QStringLiteral("cmdFim"))) fim->setFocus();
}

// --- Period kinds --------------------------------------------------------------------------

QString validaMesIN86(QString& t, const QDate& hoje) {
    // t is input and output. "032024" becomes the date 01/03/2024 and is written back as "032024";
    // with today at 15 March 2024 it passes, as the first of the month is not later, while
    // "042024" is refused as a future month.
    const QString invalido = QStringLiteral("Mês inválido, formato incorreto.");
    if (t.trimmed().isEmpty()) return invalido;
    const QString mm = t.left(2);
    // A comparison of text, valid for two digits: "00" sorts before "01" and "13" after "12". A
    // text that is too short can slip through here and is caught by the size test below.
    if (mm < QLatin1String("01") || mm > QLatin1String("12")) return invalido;
    t = AnoComSeculo(t);
    const QDate primeiro = QDate::fromString(QStringLiteral("01") + t, QStringLiteral("ddMMyyyy"));
    if (t.size() != 6 || !primeiro.isValid()) return QStringLiteral("Mês/Ano inválido, formato incorreto.");
    // Written before the test for the future, so the caller shows the completed month next to the
    // message.
    t = primeiro.toString(QStringLiteral("MMyyyy"));
    if (primeiro > hoje) return QStringLiteral("Mês futuro, verifique e corrija");
    return {};
}

// Borrows the date routines by putting 1 January in front: "2024" becomes "01012024", which has
// the eight digits required. As in the month version, t is rewritten before the future test. Years
// are compared as numbers, so the current year passes.
QString validaAnoIN86(QString& t, const QDate& hoje) {
    const QString invalido = QStringLiteral("Ano inválido, formato incorreto.");
    if (t.trimmed().isEmpty()) return invalido;
    const QString digitos = DataComSeculo(QStringLiteral("0101") + t.trimmed());
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    if (digitos.size() != 8 || !d.isValid()) return invalido;
    t = d.toString(QStringLiteral("yyyy"));
    if (d.year() > hoje.year()) return QStringLiteral("Ano não pode ser a futuro. Verifique e corrija.");
    return {};
}

// "202403" becomes "032024", the digit order of the field. A text of another length is returned
// unchanged and left to the validation.
QString mesDaConsulta(const QString& yyyymm) {
    return yyyymm.size() == 6 ? yyyymm.mid(4, 2) + yyyymm.left(4) : yyyymm;
}

// The reverse of mesDaConsulta: "032024" becomes "202403", year first, so that text order is also
// time order. Anything but six characters gives an empty string, which callers have to expect.
QString mesSql(const CheckWindow& w) {
    const QString t = w.valor(QStringLiteral("txtInicial"));
    return t.size() == 6 ? t.mid(2, 4) + t.left(2) : QString();
}

// --- Ranges ------------------------------------------------------------------------------------

FaixaCodigo faixaCodigo(const QString& nome, const QString& rotulo, int largura, const QString& dicaInicial,
                        const QString& dicaFinal, const QString& mensagemMaior, const QString& consultaTitulo,
                        const QString& consultaSql) {
    FaixaCodigo f;
    f.nome = nome;
    f.rotulo = rotulo;
    f.largura = largura;
    // The default end of the range is as many Z as the code is wide, "ZZZ" for 3. In plain
    // character order digits and capitals do not sort after it, so the untouched range takes in
    // such codes.
    f.padraoFinal = QString(largura, QLatin1Char('Z'));
    f.dicaInicial = dicaInicial;
    f.dicaFinal = dicaFinal;
    f.mensagemMaior = mensagemMaior;
    f.consultaTitulo = consultaTitulo;
    f.consultaSql = consultaSql;
    // Any placeholder is taken to mean the company. A query that also asks for the unit needs
    // unidadeNaConsulta set by its caller.
    f.empresaNaConsulta = consultaSql.contains(QLatin1Char('?'));
    return f;
}

FaixaCodigo faixaNumero(const QString& nome, int largura) {
    FaixaCodigo f = faixaCodigo(nome, QStringLiteral("Número"), largura,
                                QStringLiteral("Informe o Número da Nota Fiscal Inicial."),
                                QStringLiteral("Informe o Número da Nota Fiscal Final."),
                                QStringLiteral("Número da Nota Fiscal inicial maior que a final, verifique e corrija"));
    f.zeros = true;
    return f;
}

// The query has no placeholder, so faixaCodigo leaves empresaNaConsulta false and the codes are
// listed without regard to the company.
FaixaCodigo faixaModelo(const QString& nome, const QString& rotulo) {
    return faixaCodigo(nome, rotulo, 2,
                       QStringLiteral("Informe o Código do Documento Inicial. F2 - Consulta os Códigos do Documentos cadastrados."),
                       QStringLiteral("Informe o Código do Documento Final. F2 - Consulta os Códigos do Documentos cadastrados."),
                       QStringLiteral("Tipo de Documento inicial maior que o final, verifique e corrija"),
                       QStringLiteral("Selecione um Tipo de Documento"),
                       QStringLiteral("SELECT DISTINCT Codigo, Descricao as Nome FROM QZCodDocF ORDER BY 1"));
}

// The single "?" makes faixaCodigo set empresaNaConsulta, so the list is limited to the company's
// own participants.
FaixaCodigo participantRange(const QString& nome) {
    return faixaCodigo(nome, QStringLiteral("Cod. Participante"), 14,
                       QStringLiteral("Informe o Código do Participante Inicial. F2 - Consulta os Código de Participantes."),
                       QStringLiteral("Informe o Código do Participante Final. F2 - Consulta os Código de Participantes."),
                       QStringLiteral("Código do Participante inicial maior que o final, verifique e corrija"),
                       QStringLiteral("Selecione um Código do Participante"),
                       QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZCadastroPJPF WHERE "
                                      "CODIGOEMP = ? ORDER BY CodParticipante"));
}

FaixaCodigo faixaItem(const QString& nome) {
    return faixaCodigo(nome, QStringLiteral("Mercadoria/Serviço"), 20,
                       QStringLiteral("Informe o Código da Mercadoria Inicial. F2 - Consulta os Códigos."),
                       QStringLiteral("Informe o Código de Mercadoria Final. F2 - Consulta os Códigos."),
                       QStringLiteral("Código de Mercadoria inicial maior que o final, verifique e corrija"),
                       QStringLiteral("Consulta para Selecionar Código de Item"),
                       QStringLiteral("SELECT CODIGOITEM as Codigo, DESCRICAO AS Nome FROM QZCadastroItem WHERE "
                                      "CODIGOEMP = ? ORDER BY CODIGOITEM"));
}

// Starts from faixaItem and changes two texts, so width, look-up query and final default stay
// those of the ordinary item range. The fixed name txtCodigo is what the caller's filtroBase has
// to refer to.
FaixaCodigo faixaItemEstoque() {
    FaixaCodigo item = faixaItem(QStringLiteral("txtCodigo"));
    item.rotulo = QStringLiteral("Código da Mercadoria");
    item.mensagemMaior = QStringLiteral("Código de Mercadoria inicial maior que a final, verifique e corrija");
    return item;
}

// --- SQL ------------------------------------------------------------------------------------------

CondicaoSql filtroBase(const CheckWindow& w, const QString& alias, const QList<QPair<QString, QString>>& faixas) {
    // Values are added in the order of their marks: company, unit, then initial and final of each
    // range. With alias "E" the pair MERCADORIA/txtCodigo gives "E.MERCADORIA >= ? AND
    // E.MERCADORIA <= ?", filled from txtCodigoInicial and txtCodigoFinal. A row whose column is
    // NULL meets neither bound and is left out. An empty alias drops the prefix.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    CondicaoSql c;
    c.e(p + QStringLiteral("CODIGOEMP = ?"), {gSessao().gCodigoEmp});
    c.e(p + QStringLiteral("CODIGOUNIDADE = ?"), {w.valor(QStringLiteral("txtUnidade"))});
    for (const auto& f : faixas)
        c.e(p + f.first + QStringLiteral(" >= ? AND ") + p + f.first + QStringLiteral(" <= ?"),
            {w.valor(f.second + QStringLiteral("Inicial")), w.valor(f.second + QStringLiteral("Final"))});
    return c;
}

// An empty date adds no condition, so the period can be open on one side or on both. The bounds
// themselves are included.
void filtroDatas(const CheckWindow& w, CondicaoSql& c, const QString& coluna) {
    if (!w.dataInicialSql().isEmpty()) c.e(coluna + QStringLiteral(" >= ?"), {w.dataInicialSql()});
    if (!w.dataFinalSql().isEmpty()) c.e(coluna + QStringLiteral(" <= ?"), {w.dataFinalSql()});
}

// The same bounds as filtroDatas, as text for use inside a subquery. It starts with " AND ", so a
// condition must already stand before it. The values are appended to params at once, so the caller
// has to add those of earlier marks first and those of later marks afterwards.
QString datasSubconsulta(const CheckWindow& w, const QString& coluna, QVariantList& params) {
    QString s;
    if (!w.dataInicialSql().isEmpty()) {
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ?");
        params << w.dataInicialSql();
    }
    if (!w.dataFinalSql().isEmpty()) {
        s += QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ?");
        params << w.dataFinalSql();
    }
    return s;
}

// a must be the alias of the outer table and can't be empty or X, which the subquery uses itself.
// A NULL participant code equals nothing, so such a row counts as not registered.
QString semParticipante(const QString& a) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroPJPF X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                          "X.CODPARTICIPANTE = %1.CODPARTICIPANTE)")
        .arg(a);
}

// Like semParticipante, with the column chosen by the caller: "E" and "MERCADORIA" compare
// X.CODIGOITEM with E.MERCADORIA.
QString semItem(const QString& a, const QString& coluna) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM QZCadastroItem X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                          "X.CODIGOITEM = %1.%2)")
        .arg(a, coluna);
}

// The type test stands inside the subquery, so an account that exists with a TIPOCONTA other than
// 'A' is reported just like one that is not there.
QString semConta(const QString& a, const QString& coluna) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM QZPlanoContas X WHERE X.CODIGOEMP = %1.CODIGOEMP AND "
                          "X.CODIGOCONTA = %1.%2 AND X.TIPOCONTA = 'A')")
        .arg(a, coluna);
}

// Fills the text cells of a row from their query fields, then lets the hook complete it. Cells of
// another kind and columns with field -1 are not written by this loop. The lambda refers to a
// local list and to the caller's hook, so it may run just while this call lasts.
void preencheIN86(CheckWindow& w, const QString& sql, const QVariantList& params, const CheckWindow::GanchoLinha& gancho) {
    const QList<Coluna> colunas = w.descricao().tipos.first().colunas;
    w.preenche(sql, params, [&colunas, &gancho](const QSqlQuery& q, FlexGrid* g, int linha) {
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas.at(c).campo >= 0 && colunas.at(c).tipo == FlexGrid::CellKind::Text)
                g->setTextMatrix(linha, c, rightTrimmed(q.value(colunas.at(c).campo)));
        // Comes after the loop, so the hook can overwrite a text cell. An empty hook is allowed.
        if (gancho) gancho(q, g, linha);
    });
}

// Field -1 makes preencheIN86 skip the column; its text comes from the definition's row hook.
Coluna colMensagem() { return colunaTexto(QStringLiteral("Mensagem"), -1); }

QString somaDivergeCentavos(const QString& cabecalho, const QString& somaDetalhe, const QString& detalheFrom) {
    return QStringLiteral("CAST(ROUND((%1) * 100) AS BIGINT) <> (SELECT SUM(CAST(ROUND(%2 * 100) AS BIGINT)) FROM %3)")
        .arg(cabecalho, somaDetalhe, detalheFrom);
}

// An empty text or a lower-case letter gets the message too, as just "S" and "N" are accepted.
QString mensagemCancelada(const QString& c) {
    return c == QLatin1String("S") || c == QLatin1String("N") ? QString()
                                                              : QStringLiteral("Ident. de Cancelamento inválida");
}

QString mensagemFatura(const QString& t) {
    return t == QLatin1String("1") || t == QLatin1String("2") ? QString() : QStringLiteral("Tipo de Fatura inválida");
}

QString mensagemMovFisico(const QString& m) {
    return m == QLatin1String("S") || m == QLatin1String("N") ? QString()
                                                              : QStringLiteral("Ident. de Mov. Físico de Mat. inválido");
}

// Labels the same two codes that mensagemFatura accepts, so a type without a label is one that
// gets the message.
QString rotuloFatura(const QString& t) {
    if (t == QLatin1String("1")) return QStringLiteral("A VISTA");
    if (t == QLatin1String("2")) return QStringLiteral("A PRAZO");
    return {};
}

}  // namespace vexqz::checks
