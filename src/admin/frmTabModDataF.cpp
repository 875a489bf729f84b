/*
 * Edits the closing dates of one company's financial modules, one PARAMMODDATAF row per module,
 * shown together as four date fields. The constructor builds the fields from a table of modules,
 * takes the company from the opening window and reads the rows, which also decides which buttons
 * are enabled. Each row read is kept, and every write goes through a list of row slots that carry
 * it. A slot selects its module's field and scope, and it must do so before the value to write is
 * collected, because all the modules share one column.
 */
#include "admin/frmTabModDataF.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>

#include "admin/CompanySubWindow.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "platform/Database.h"

namespace vexqz {

namespace {
// The key value of a module with the field that edits it and its two messages: branco for an empty
// date, invalida for an impossible one.
struct Modulo {
    const char* codigo;
    const char* campo;
    const char* rotulo;
    const char* branco;
    const char* invalida;
};
// The order here is also the order of the fields on screen, of the checks before a write and of
// the row slots.
const Modulo kModulos[] = {
    {"CR", "txtContasRec", "Contas a Receber", "Informe a data de Fechamento para o Módulo do Contas a Receber.",
     "Data de Fechamento inválida para o Módulo do Contas a Receber. Verifique e corrija."},
    {"CP", "txtContasPag", "Contas a Pagar", "Informe a data de Fechamento para o Módulo do Contas a Pagar.",
     "Data de Fechamento inválida para o Módulo do Contas a Pagar. Verifique e corrija."},
    {"MB", "txtMovBanco", "Mov. Bancário", "Informe a data de Fechamento para o Módulo de Bancos.",
     "Data de Fechamento inválida para o Módulo de Bancos. Verifique e corrija."},
    {"AT", "txtAtivoFixo", "Ativo Fixo", "Informe a data de Fechamento para o Módulo do Ativo Fixo.",
     "Data de Fechamento inválida para o Módulo do Ativo Fixo. Verifique e corrija."},
};

// A missing label is ignored, so a field whose label cannot be found by name still loads.
void corRotulo(QLabel* l, const QColor& c) {
    if (!l) return;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
}  // namespace

frmTabModDataF::frmTabModDataF(QWidget* opener) : RegisterWindow(nullptr), m_abridor(opener) {
    // One row per module of the company, each written by the frame in turn.
    Config c = companySubWindow(QStringLiteral("frmTabModDataF"), QStringLiteral("Datas de Fechamento por Módulo"),
                                QStringLiteral("PARAMMODDATAF"), {QStringLiteral("CodigoEmp"), QStringLiteral("Modulo")},
                                QStringLiteral("Incluir datas de fechamento para os Módulos"),
                                QStringLiteral("Alterar datas de fechamento dos Módulos"),
                                QStringLiteral("Excluir as datas de fechamento para os Módulos"));
    // Scope and row key are the same two columns, so modulos() must give defineEscopo() the
    // company first and the module second.
    c.scopeColumns = c.rowKey;

    QVector<Field> fs = camposEmpresa();
    int row = 1;
    for (const Modulo& m : kModulos) {
        Field f;
        f.name = QString::fromUtf8(m.campo);
        f.label = QString::fromUtf8(m.rotulo);
        // Every module field maps to this same column, which is why valoresGravacao() has to pick
        // one field by m_campo instead of writing them all.
        f.column = QStringLiteral("DataFechamento");
        f.kind = Kind::Date;
        f.dateColumn = DateColumn::Date;
        f.hint = QStringLiteral("Informe a data de fechamento para o Módulo, F2 - Consulta o Calendário.");
        f.row = row++;
        f.blankMessage = QString::fromUtf8(m.branco);
        f.invalidMessage = QString::fromUtf8(m.invalida);
        // The server's date is the limit and is itself refused: if today is the 10th there, the
        // 9th passes and the 10th does not.
        f.validator = [](QString& v) {
            if (dataDeDigitos(v) >= DataServidor().date())
                return QStringLiteral("Data de fechamento não pode ser a futuro. Verifique e corrija.");
            return QString();
        };
        // AT is the last module in the table, so its field leads on to the buttons. A module added
        // after it would have to take this over.
        if (QLatin1String(m.codigo) == QLatin1String("AT")) f.next = QStringLiteral("@botao");
        fs << f;
    }
    c.fields = fs;
    build(c);
    botao(QStringLiteral("cmdExcluir"))->setProperty("dicaFica", true);

    // The company must be known before the rows are read, and the fields must already be built to
    // receive them.
    m_empresa = empresaDoAbridor(*this, opener);
    carregaLinhas();
}

// Fills the fields in one of two ways. If the company has rows, their dates are shown with red
// labels; if it has none, all the fields get the opener's closing date as a proposal, with navy
// labels.
void frmTabModDataF::carregaLinhas() {
    try {
        QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM PARAMMODDATAF WHERE CodigoEmp = ?"), {m_empresa});
        bool algum = false;
        // Emptied first, so that a row deleted since the last read is no longer taken for one this
        // window has read.
        m_lidos.clear();
        while (q.next()) {
            algum = true;
            // A row whose module is not in kModulos also counts as found and is kept, but it has
            // no field, and modulos() never hands it to a write.
            m_lidos.insert(q.value(QStringLiteral("Modulo")).toString(), q.record());
            const QString modulo = q.value(QStringLiteral("Modulo")).toString();
            for (const Modulo& m : kModulos) {
                if (modulo != QLatin1String(m.codigo)) continue;
                const QString campo = QString::fromUtf8(m.campo);
                // The label's name is the field's with another prefix: txtContasRec gives
                // lblContasRec.
                corRotulo(findChild<QLabel*>(QStringLiteral("lbl") + campo.mid(3)), QColor(255, 0, 0));
                setValor(campo, fields::shown(*campoPorNome(campo), q.value(QStringLiteral("DataFechamento"))));
            }
        }
        if (!algum) {
            const QString proposta = textoDoAbridor(m_abridor, QStringLiteral("txtDataFechamento"));
            // An empty or impossible date in the opener is not proposed; the fields are then left
            // blank.
            const bool valida = dataDeDigitos(proposta).isValid();
            for (const Modulo& m : kModulos) {
                const QString campo = QString::fromUtf8(m.campo);
                corRotulo(findChild<QLabel*>(QStringLiteral("lbl") + campo.mid(3)), QColor(0, 0, 128));
                setValor(campo, valida ? proposta : QString());
            }
        }
        // One stored row is enough to leave insert mode. The modules still without a row are then
        // inserted through Alterar.
        botao(QStringLiteral("cmdIncluir"))->setEnabled(!algum);
        botao(QStringLiteral("cmdAlterar"))->setEnabled(algum);
        botao(QStringLiteral("cmdExcluir"))->setEnabled(algum);
    } catch (const DatabaseError& e) {
        erroFatal(e);
    }
}

bool frmTabModDataF::validacaoPreGravacao() {
    for (const Modulo& m : kModulos)
        if (!validaEmModo(QString::fromUtf8(m.campo))) return false;
    return true;
}

// Returns the date of the module selected last, so a slot from modulos() must have run before this
// is called.
QList<QPair<QString, QVariant>> frmTabModDataF::valoresGravacao() {
    const Field* f = campoPorNome(m_campo);
    return {{f->column, valorGravado(*f)}};
}

// Builds one slot per module: how to select it, its row as read or nothing, and its name for
// messages.
QList<RegisterWindow::RowSlot> frmTabModDataF::modulos(bool lidosApenas) {
    QList<RowSlot> out;
    for (const Modulo& m : kModulos) {
        const QString modulo = QString::fromLatin1(m.codigo);
        const auto lido = m_lidos.constFind(modulo);
        if (lidosApenas && lido == m_lidos.cend()) continue;
        const QString campo = QString::fromUtf8(m.campo);
        // The module and field names are captured by value, since the slot runs after this loop's
        // variables are gone.
        out << RowSlot{[this, modulo, campo] {
                           m_campo = campo;
                           defineEscopo({m_empresa, modulo});
                       },
                       lido == m_lidos.cend() ? std::nullopt : std::optional<QSqlRecord>(*lido),
                       QString::fromUtf8(m.rotulo)};
    }
    return out;
}

void frmTabModDataF::incluir() {
    // Each module's date is written only over its row as read, or where none was read and
    // none is there: a date another station stored meanwhile is told and stays, and so do
    // the other modules' dates, the four being written together or not at all.
    writeRows([this] {
        // Insert or change is decided per module by reading its row in the slot's scope. With only
        // CR stored, CR is changed while CP, MB and AT are inserted.
        return writeEachRow(modulos(false), [this] {
            if (leRegistro(QString())) executaAlteracao();
            else executaInclusao();
        });
    });
}

// The same path serves both buttons, because incluir() makes the choice row by row.
void frmTabModDataF::alterar() { incluir(); }

void frmTabModDataF::excluir() {
    // Only the modules' rows read go, each as read.
    writeRows([this] { return writeEachRow(modulos(true), [this] { executaExclusao(); }); }, false);
}

void frmTabModDataF::limpar() {
    // The buttons are turned off before the read, which then enables those that fit what it finds.
    desabilitaManutencao();
    carregaLinhas();
    controle(QStringLiteral("txtContasRec"))->setFocus();
}

}  // namespace vexqz
