/*
 * Shows the log rows of the session's query in a window that returns no answer. The constructor
 * only builds the window and keeps the parameters; the first showEvent calls carrega, which reads
 * the SQL from the session at that moment. The session's query must therefore stay in place until
 * the window is shown.
 */
#include "tools/frmGridLog.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/ErrorReport.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "tools/LookupSupport.h"

namespace vexqz {

frmGridLog::frmGridLog(QWidget* parent, const QVariantList& parametros) : QDialog(parent), m_parametros(parametros) {
    setObjectName(QStringLiteral("frmGridLog"));
    setWindowTitle(gSessao().gTituloConsulta);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Starts as "N", which makes carrega append the ordering; another text set before showing runs
    // the query as it stands.
    m_paramEmpresa = new QLineEdit(QStringLiteral("N"), this);
    m_paramEmpresa->setObjectName(QStringLiteral("txtParamEmpresa"));
    m_paramEmpresa->hide();
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdConsulta"));
    m_grid->setHeadings({QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Operação"),
                         QStringLiteral("Dado Original"), QStringLiteral("Novo"), QStringLiteral("Matrícula")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid);
    auto* fim = new QPushButton(QStringLiteral("&Fim"));
    fim->setObjectName(QStringLiteral("cmdFim"));
    fim->setAutoDefault(false);
    layout->addWidget(fim, 0, Qt::AlignRight);
    connect(fim, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 420);
}

void frmGridLog::consulta(QWidget* parent, const QVariantList& parametros) {
    frmGridLog janela(parent, parametros);
    janela.exec();
}

void frmGridLog::showEvent(QShowEvent* event) {
    // Loaded when shown, so a caller can still set txtParamEmpresa after building the window.
    if (!m_carregado) carrega();
    QDialog::showEvent(event);
}

// Gives a log date as dd/MM/yyyy hh:mm:ss, whether the driver returns a date-time or text. Text in
// none of the known forms comes back trimmed rather than lost.
QString frmGridLog::formataDataLog(const QVariant& valor) {
    QDateTime dt;
    if (valor.typeId() == QMetaType::QDateTime) {
        dt = valor.toDateTime();
    } else {
        const QString t = valor.toString().trimmed();
        // A format must fit the whole text, so the order decides nothing between them. 2024-03-05
        // fits only the last one and is shown as 05/03/2024 00:00:00.
        for (const char* formato : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                                    "yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-dd"}) {
            dt = QDateTime::fromString(t, QLatin1String(formato));
            if (dt.isValid()) break;
        }
        if (!dt.isValid()) return t;
    }
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

void frmGridLog::carrega() {
    // Set before the query runs, so a failed load isn't repeated each time the window is shown
    // again.
    m_carregado = true;
    m_grid->clearRows();
    // The ordering is appended to the text, so with "N" the session's query must not end in an
    // ORDER BY of its own. It sorts on the first selected column, the one shown as Data, in
    // descending order.
    QString sql = gSessao().gSQLConsulta;
    // Every caller of this module passes "N": the log carries no company column to show.
    if (m_paramEmpresa->text() == QLatin1String("N")) sql += QStringLiteral(" ORDER BY 1 DESC ");
    try {
        QSqlQuery q = gBancoDados().select(sql, m_parametros);
        // The first cell stays empty under Empresa, so query column 0 lands in grid column 1 and
        // so on up to column 4 in grid column 5. The query must deliver these five columns in that
        // order.
        carregaGrid(m_grid, q, [](const QSqlQuery& r) {
            return QStringList{QString(), formataDataLog(r.value(0)), aparaDireita(r.value(1).toString()),
                               aparaDireita(r.value(2).toString()), aparaDireita(r.value(3).toString()),
                               aparaDireita(r.value(4).toString())};
        }, this);
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e, kErrorsGoOn, QStringLiteral("Consulta ") + gSessao().gTituloConsulta);
    }
    for (int c = 0; c < m_grid->cols(); ++c) m_grid->ajustaColuna(c);
}

}  // namespace vexqz
