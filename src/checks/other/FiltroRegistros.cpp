/*
 * Turns what the user enters in a check window into SQL conditions with bound values, and adds the
 * pairs of combo boxes that pick a range of indicator codes. A description from descricaoRegistro
 * can carry two hooks, one that builds the boxes and one that validates them in list order.
 * validaCombo leaves an accepted code in the "codigo" property of its box and codigoCombo reads it
 * back, so a query on these codes must be built after validation.
 */
#include "checks/other/FiltroRegistros.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/Documentos.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Regras.h"
#include "platform/Keys.h"

namespace vexqz::checks {

// The alias goes before each column so that the names stay unambiguous when the query joins other
// tables. Values are passed in the order of their question marks. The two dates are independent:
// an empty one drops its condition and leaves that side of the period open.
CondicaoSql filtroRegistro(const CheckWindow& w, const QString& a, const QString& colunaData) {
    const QString p = a + QLatin1Char('.');
    CondicaoSql c;
    c.e(p + QStringLiteral("CODIGOEMP = ?"), {gSessao().gCodigoEmp});
    c.e(p + QStringLiteral("CODIGOUNIDADE >= ? AND ") + p + QStringLiteral("CODIGOUNIDADE <= ?"),
        {w.valor(QStringLiteral("txtUnidadeInicial")), w.valor(QStringLiteral("txtUnidadeFinal"))});
    if (!w.dataInicialSql().isEmpty()) c.e(p + colunaData + QStringLiteral(" >= ?"), {w.dataInicialSql()});
    if (!w.dataFinalSql().isEmpty()) c.e(p + colunaData + QStringLiteral(" <= ?"), {w.dataFinalSql()});
    return c;
}

void faixaCodigoTer(const CheckWindow& w, CondicaoSql& c, const QString& coluna) {
    c.e(coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" <= ?"),
        {w.valor(QStringLiteral("txtCodigoTerInicial")), w.valor(QStringLiteral("txtCodigoTerFinal"))});
}

FaixaCodigo faixaBaseCredito() {
    FaixaCodigo b;
    // faixaCodigoTer reads txtCodigoTerInicial and txtCodigoTerFinal, so this name must keep
    // matching them.
    b.nome = QStringLiteral("txtCodigoTer");
    b.rotulo = QStringLiteral("Cod. BC");
    b.largura = 2;
    b.padraoFinal = QStringLiteral("ZZ");
    b.dicaInicial = QStringLiteral("Informe o Código da Base de Crédito Inicial, F2 - Consulta Códigos de Base de Crédito.");
    b.dicaFinal = QStringLiteral("Informe o Código da Base de Crédito Final, F2 - Consulta Códigos de Base de Crédito.");
    b.mensagemMaior = QStringLiteral("Código da Base de Crédito inicial maior que o final, verifique e corrija");
    b.consultaTitulo = QStringLiteral("Selecione um Código da Base de Cálculo do Crédito");
    b.consultaSql = QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo");
    return b;
}

// An empty result also stands for an unknown code, and the row fault messages rely on that, so a
// list entry must not have an empty text.
QString textoIndicador(const QList<CodigoIndicador>& lista, const QString& valor) {
    for (const CodigoIndicador& c : lista)
        if (c.valor == valor) return c.texto;
    return {};
}

QStringList itensIndicador(const QList<CodigoIndicador>& lista) {
    QStringList out;
    for (const CodigoIndicador& c : lista) out << c.valor + QStringLiteral(" - ") + c.texto;
    return out;
}

namespace {
// Enter in a range box runs its validator (the key is consumed).
class EnterCombo : public QObject {
public:
    // The filter is a child of its box and is destroyed with it. It keeps its own copy of the
    // rule, because the list given to montaCombos need not exist any more when a key arrives.
    EnterCombo(CheckWindow& w, RegraCombo r, QObject* pai) : QObject(pai), m_w(w), m_r(std::move(r)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                valida();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            RecebeFoco(static_cast<QWidget*>(o), m_r.dica);
        } else if (e->type() == QEvent::FocusOut) {
            PerdeFoco(static_cast<QWidget*>(o));
        }
        return QObject::eventFilter(o, e);
    }

public:
    void valida() {
        auto* c = m_w.findChild<QComboBox*>(m_r.nome);
        if (!validaCombo(m_w, m_r) || m_w.modoValidacao()) return;
        // The blank code is already stored by validaCombo at this point; just the move to the next
        // field is left out.
        if (m_r.ficaSeVazio && c->currentText().trimmed().isEmpty()) return;
        m_w.avancaDe(c);
    }

private:
    CheckWindow& m_w;
    RegraCombo m_r;
};
}  // namespace

void montaCombos(CheckWindow& w, QVBoxLayout* layout, const QList<RegraCombo>& regras) {
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    int coluna = -1;
    for (const RegraCombo& r : regras) {
        auto* c = new QComboBox(&w);
        c->setObjectName(r.nome);
        c->addItems(r.itens);
        // Adding items to an empty combo box selects the first one, so the selection is cleared to
        // let the box start blank.
        c->setCurrentIndex(-1);
        c->setMinimumContentsLength(24);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        auto* enter = new EnterCombo(w, r, c);
        c->installEventFilter(enter);
        QObject::connect(c, &QComboBox::activated, enter, [enter] { enter->valida(); });
        // A rule without an initial box opens a new column and its final box goes under it in the
        // same column, so each final rule must directly follow its initial one.
        if (r.inicial.isEmpty()) {
            ++coluna;
            grade->addWidget(new QLabel(r.rotulo, &w), 0, coluna);
            grade->addWidget(c, 1, coluna);
        } else {
            grade->addWidget(c, 2, coluna);
        }
        w.adicionaNaCadeia(c);
    }
    grade->setColumnStretch(coluna + 1, 1);
    layout->addLayout(grade);
}

bool validaCombo(CheckWindow& w, const RegraCombo& r) {
    auto* c = w.findChild<QComboBox*>(r.nome);
    // The old code is dropped first, so a refused box reads back as empty. A final box then skips
    // the range comparison when its initial box has no accepted code.
    c->setProperty("codigo", QString());
    const QString texto = listTextToCheck(c);
    QString codigo;
    if (texto.trimmed().isEmpty()) {
        codigo = r.vazio;
    } else {
        codigo = texto.left(r.largura);
        if (!numerico(codigo)) return w.falha(r.mensagemInvalido, c);
    }
    if (!r.inicial.isEmpty()) {
        const QString ini = codigoCombo(w, r.inicial);
        // As text, an initial "06" is above a final "02" and is refused. Text order agrees with
        // number order while both codes have the same width; with "10" and "9" it does not, and
        // numerica compares them as numbers.
        const bool maior = r.numerica ? ini.toInt() > codigo.toInt() : ini > codigo;
        if (!ini.isEmpty() && maior) return w.falha(r.mensagemFaixa, c);
    }
    c->setProperty("codigo", codigo);
    return true;
}

QString codigoCombo(const CheckWindow& w, const QString& nome) {
    auto* c = w.findChild<QComboBox*>(nome);
    return c ? c->property("codigo").toString() : QString();
}

QList<RegraCombo> comboRange(const RegraCombo& inicial, const QString& nomeFinal, const QString& dicaFinal,
                             const QString& vazioFinal, const QString& mensagemFaixa) {
    RegraCombo final_ = inicial;
    final_.nome = nomeFinal;
    final_.dica = dicaFinal;
    final_.vazio = vazioFinal;
    final_.inicial = inicial.nome;
    final_.mensagemFaixa = mensagemFaixa;
    return {inicial, final_};
}

DescricaoJanela descricaoRegistro(const QString& nome, const QString& titulo, const QString& rotuloData,
                                  const QString& dicaInicial, const QString& dicaFinal, const QList<RegraCombo>& combos) {
    DescricaoJanela d;
    d.nome = nome;
    d.titulo = titulo;
    d.tipoData = DescricaoJanela::TipoData::Unica;
    d.rotuloDataInicial = rotuloData;
    d.dicaDataInicial = dicaInicial;
    d.dicaDataFinal = dicaFinal;
    d.cancelados = false;
    if (!combos.isEmpty()) {
        // The list is captured by value, since the hooks run after the argument may be gone.
        d.filtrosProprios = [combos](CheckWindow& w, QVBoxLayout* layout) { montaCombos(w, layout, combos); };
        d.validaAntesTipo = [combos](CheckWindow& w) {
            for (const RegraCombo& r : combos)
                if (!validaCombo(w, r)) return false;
            return true;
        };
    }
    return d;
}

bool ehPessoaJuridica(const QString& cnpjCpf) { return cnpjCpf.trimmed().size() > 11; }

QString cnpjCpfMostrado(const QString& cnpjCpf) {
    // A CNPJ gets a zero in front before formatting, so 14 characters are handed over as 15.
    if (ehPessoaJuridica(cnpjCpf)) return FormataCnpj(QLatin1Char('0') + cnpjCpf);
    return FormataCpf(rightTrimmed(cnpjCpf));
}

}  // namespace vexqz::checks
