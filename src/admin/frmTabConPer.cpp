/*
 * Lists which users are authorised for which functions in which companies, for ranges of the three
 * keys, and prints the list. consultar checks the ranges, fills a grid grouped by user and
 * company, and the report is then built from the grid's cells and fonts, not from the database.
 * The grid is thus the shared state: linhasRelatorio relies on its column order, on function rows
 * leaving column 0 empty, and on the underline set on some descriptions. Printing is enabled only
 * after a query has run to its end.
 */
#include "admin/frmTabConPer.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidgetItem>

#include "common/ErrorReport.h"
#include "common/Regras.h"
#include "common/Dates.h"
#include "common/Foco.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"
#include "platform/ReportFrame.h"
#include "tools/LookupSupport.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {
const QString kEmpIni = QStringLiteral("txtEmpresaInicial");
const QString kEmpFim = QStringLiteral("txtEmpresaFinal");

// The six range conditions, in the order of their values.
const QString kGrantRanges = QStringLiteral(
    " AutorizaMatrQZ.CODIGOEMP >= ? AND AutorizaMatrQZ.CODIGOEMP <= ? AND AutorizaMatrQZ.MATRICULA >= ? AND "
    "AutorizaMatrQZ.MATRICULA <= ? AND AutorizaMatrQZ.FUNCAO >= ? AND AutorizaMatrQZ.FUNCAO <= ? ");

// Brazilian grouping, so 12345 gives "12.345"; zero gives empty text.
QString milhar(int n) { return n == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// Gives exactly n characters: at 3, "AB" is filled with one blank and "ABCD" is cut to "ABC". The
// report columns depend on it.
QString ajusta(const QString& t, int n) { return t.trimmed().leftJustified(n, QLatin1Char(' '), true); }
}  // namespace

frmTabConPer::frmTabConPer(QWidget* parent) : JanelaConsulta(parent) {
    const Session& s = gSessao();
    QVector<Faixa> f;
    f << Faixa{kEmpIni, QStringLiteral("Empresa"), 2, QStringLiteral("00"),
               QStringLiteral("Informe o código da empresa Inicial. F2 - Consulta códigos de Empresas."), false,
               QStringLiteral("Selecione uma Empresa"),
               QStringLiteral("SELECT DISTINCT PermissaoQZ.CODIGOEMP AS CODIGO, Empresa.NOMEABREV AS NOME FROM "
                              "PermissaoQZ,Empresa WHERE PermissaoQZ.CODIGOEMP = Empresa.Codigo ORDER BY 1 ")};
    // f.last() is still the initial bound here, since the new entry is appended only after it has
    // been built; the final bound thus shares its lookup.
    f << Faixa{kEmpFim, QString(), 2, QStringLiteral("99"),
               QStringLiteral("Informe o código da empresa Final. F2 - Consulta códigos de Empresas."), false,
               f.last().consultaTitulo, f.last().consultaSql};
    f << Faixa{kMatIni, QStringLiteral("Matrícula"), 15, QString(),
               QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas"), true,
               QStringLiteral("Selecione uma Matrícula"),
               QStringLiteral("SELECT DISTINCT PermissaoQZ.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM "
                              "PermissaoQZ,GRLAMATR WHERE PermissaoQZ.MATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1 ")};
    f << Faixa{kMatFim, QString(), 15, QString(15, QLatin1Char('Z')),
               QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas"), true, f.last().consultaTitulo,
               f.last().consultaSql};
    f << Faixa{kFunIni, QStringLiteral("Função"), 8, QString(),
               QStringLiteral("Informe a função inicial. F2 - Consulta Funções"), true, QStringLiteral("Selecione uma Função"),
               QStringLiteral("SELECT DISTINCT FUNCAO AS CODIGO, ' ' AS NOME FROM AutorizaMatrQZ ORDER BY 1 ")};
    f << Faixa{kFunFim, QString(), 8, QString(8, QLatin1Char('Z')),
               QStringLiteral("Informe a função final. F2 - Consulta Funções"), true, f.last().consultaTitulo,
               f.last().consultaSql};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    monta(QStringLiteral("frmTabConPer"),
          QStringLiteral("Consulta Autorizações a Funções - %1 (%2) - %3")
              .arg(s.gMatricula.trimmed(), s.gNomeEmpresa.trimmed().left(15),
                   DataServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
          f, false, QStringLiteral("Consultando layout conforme parâmetros solicitados. F2-Copia seleção "));
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblMatriculaInicial"))) l->setObjectName(QStringLiteral("lblNumReg"));
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblEmpresaInicial"))) l->setObjectName(QStringLiteral("lblEmpresa"));
    if (QLabel* l = findChild<QLabel*>(QStringLiteral("lblFuncaoInicial"))) l->setObjectName(QStringLiteral("Label1"));
    // These seven positions are also the cell order used by consultar and linhasRelatorio; a
    // column moved here has to move there too.
    grade()->setHeadings({QStringLiteral("Matr./Empresa"), QStringLiteral("Função"), QStringLiteral("Nome/Descrição"),
                          QStringLiteral("Módulo"), QStringLiteral("Observação"), QStringLiteral("Data Atual."),
                          QStringLiteral("Matr. Atual.")});
    QApplication::restoreOverrideCursor();
    resize(980, 560);
}

void frmTabConPer::limpar() {
    botao(QStringLiteral("cmdImprimir"))->setEnabled(false);
    grade()->setEnabled(false);
    grade()->hide();
    JanelaConsulta::limpar();
}

void frmTabConPer::consultar() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    // Normalised first, so that the comparison and the query see the same values.
    normalizaFaixas();
    if (!comparaFaixa(kEmpIni, kEmpFim,
                      QStringLiteral("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija.")) ||
        !comparaFaixa(kMatIni, kMatFim, QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.")) ||
        !comparaFaixa(kFunIni, kFunFim, QStringLiteral("Função inicial deverá ser menor ou igual a final. Verifique e corrija.")))
        return;

    QPushButton* consultar = botao(QStringLiteral("cmdConsultar"));
    QPushButton* imprimir = botao(QStringLiteral("cmdImprimir"));
    consultar->setEnabled(false);
    imprimir->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FlexGrid* g = grade();
    g->setEnabled(false);
    g->hide();
    const QVariantList faixa{valor(kEmpIni), valor(kEmpFim), valor(kMatIni), valor(kMatFim), valor(kFunIni), valor(kFunFim)};
    // Undoes the wait state on the ways out below: no data, database failure and success. It runs
    // before a message is shown, so no box opens under the wait cursor. The print button is not
    // restored here and stays off unless the query succeeds.
    auto termina = [&] {
        consultar->setEnabled(true);
        HabilitaBotoesLimparFim(this, QStringLiteral("N"));
        QApplication::restoreOverrideCursor();
    };
    try {
        // Tests the grants alone. The query below also joins users and companies, so it may still
        // return nothing; that case ends in "Sem movimento".
        if (!gBancoDados().exists(
                QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM AutorizaMatrQZ WHERE") + kGrantRanges,
                faixa)) {
            termina();
            DialogService::instance().message(this, QStringLiteral("Não existe informação para os parâmetros informados."));
            activateWindow();
            focaCampo(kEmpIni);
            return;
        }
        const QStringList cabecalho = g->headings();
        g->clearRows();
        g->setHeadings(cabecalho);
        // Widths start again from zero so that a wider earlier result leaves no trace;
        // ajustaCelula is then given the headings and, in linha, each filled cell.
        for (int c = 0; c < 7; ++c) g->setColWidth(c, 0);
        for (int c = 0; c < 7; ++c) g->ajustaCelula(-1, c, c == 5 ? 4 : 1, cabecalho.at(c));
        // The first half takes grants whose function is in VexQZMenuSel, the second those whose
        // function is not, with blanks for description and module. NOT EXISTS keeps the halves
        // apart, so UNION ALL brings no grant from both. Each half has six placeholders, hence
        // faixa twice, twelve values in all. The order by user, company and function is what the
        // grouping below relies on.
        QSqlQuery q = gBancoDados().select(
            QStringLiteral(
                "SELECT AutorizaMatrQZ.MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                "AutorizaMatrQZ.CODIGOEMP AS EMPRESA, AutorizaMatrQZ.FUNCAO AS FUNCAO, VexQZMenuSel.DESCRICAO "
                "AS DESCRICAOF, VexQZMenuSel.MODULO AS MODULO, AutorizaMatrQZ.DESCRICAO AS OBSERVACAO, "
                "AutorizaMatrQZ.DATAATUAL AS DATAATUAL, AutorizaMatrQZ.MATRATUAL AS MATRATUAL, "
                "Empresa.NOMEABREV as NomeEmp FROM AutorizaMatrQZ, GRLAMATR, VexQZMenuSel, Empresa WHERE") +
                kGrantRanges +
                QStringLiteral(
                    "AND AutorizaMatrQZ.MATRICULA = GRLAMATR.AMATR_MATRICULA AND AutorizaMatrQZ.FUNCAO = "
                    "VexQZMenuSel.FUNCAO AND AutorizaMatrQZ.CodigoEmp = Empresa.Codigo "
                    "UNION ALL SELECT AutorizaMatrQZ.MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                    "AutorizaMatrQZ.CODIGOEMP AS EMPRESA, AutorizaMatrQZ.FUNCAO AS FUNCAO, ' ' AS DESCRICAOF, "
                    "' ' AS MODULO, AutorizaMatrQZ.DESCRICAO AS OBSERVACAO, AutorizaMatrQZ.DATAATUAL AS "
                    "DATAATUAL, AutorizaMatrQZ.MATRATUAL AS MATRATUAL, Empresa.NOMEABREV as NomeEmp FROM "
                    "AutorizaMatrQZ, GRLAMATR, Empresa WHERE") +
                kGrantRanges +
                QStringLiteral(
                    "AND AutorizaMatrQZ.MATRICULA = GRLAMATR.AMATR_MATRICULA AND AutorizaMatrQZ.CodigoEmp = "
                    "Empresa.Codigo AND NOT EXISTS (SELECT * FROM VexQZMenuSel WHERE AutorizaMatrQZ.FUNCAO = "
                    "VexQZMenuSel.FUNCAO ) ORDER BY 1,3,4"),
            faixa + faixa);

        auto linha = [g](const QStringList& cells) {
            const int r = g->addRow(cells);
            for (int c = 0; c < cells.size(); ++c)
                if (!cells.at(c).isEmpty()) g->ajustaCelula(r, c, c == 5 ? 4 : 1, cells.at(c));
            return r;
        };
        auto aparaDir = [](const QString& t) { return fields::rightTrimmed(t); };
        QString usuario, empresa;
        int conta = 0;
        bool primeiro = true;
        auto fechaGrupo = [&] { linha({QString(), QString(), QStringLiteral("Nº de Funções: ") + milhar(conta)}); };
        while (q.next()) {
            const QString u = q.value(0).toString();
            const QString e = q.value(2).toString();
            // A new group starts when user or company changes. Rows U1/01, U1/01, U1/02, U2/01
            // give: U1, 01, two functions, total 2; 02, one function, total 1; a blank row; U2,
            // 01, one function, total 1. The old group's total is written before conta is reset.
            if (primeiro || u != usuario || e != empresa) {
                if (!primeiro) {
                    fechaGrupo();
                    if (u != usuario) linha(QStringList(7, QString()));
                }
                if (primeiro || u != usuario) linha({u, QString(), aparaDir(q.value(1).toString())});
                linha({e, QString(), aparaDir(q.value(9).toString())});
                usuario = u;
                empresa = e;
                conta = 0;
                primeiro = false;
            }
            const QString descricao = aparaDir(q.value(4).toString());
            const QDate d = dataDoBanco(q.value(7));
            const int r = linha({QString(), q.value(3).toString().trimmed(), descricao, q.value(5).toString().trimmed(),
                                 q.value(6).toString().trimmed(), d.toString(QStringLiteral("dd/MM/yyyy")),
                                 q.value(8).toString().trimmed()});
            // The ampersand is taken out of the shown text and the underline is kept as its mark;
            // linhasRelatorio turns that underline into "* ".
            if (descricao.contains(QLatin1Char('&'))) {
                g->setTextMatrix(r, 2, TiraEComercial(descricao));
                if (QTableWidgetItem* it = g->item(r, 2)) {
                    QFont font = it->font();
                    font.setUnderline(true);
                    it->setFont(font);
                }
            }
            ++conta;
        }
        // The loop closes a group only when the next one starts, so the last is closed here; with
        // no row read there is none to close.
        if (primeiro) linha({QStringLiteral("Sem movimento")});
        else fechaGrupo();
    } catch (const DatabaseError& e) {
        // Buttons and cursor come back before the error is shown; the grid stays hidden, perhaps
        // half filled, and printing stays off.
        termina();
        reportFatalError(e);
        return;
    }
    if (g->rows() > 0) {
        g->setCurrentCell(0, 0);
        g->setEnabled(true);
        g->show();
        g->setFocus();
    }
    imprimir->setEnabled(true);
    termina();
}

// Turns one grid row into one or two print lines. Text in column 0 marks a user, a company or the
// no-data row, which need a key and a name only; other rows are functions, totals and the blank
// row between users.
QStringList frmTabConPer::linhasRelatorio(int row) const {
    const FlexGrid* g = grade();
    auto cel = [&](int c) { return g->textMatrix(row, c); };
    QString l;
    if (!cel(0).trimmed().isEmpty()) {
        ReportFrame::putAt(l, 1, cel(0));
        ReportFrame::putAt(l, 17, cel(2));
        return {l};
    }
    const QTableWidgetItem* it = g->item(row, 2);
    const bool sublinhado = it && it->font().underline();
    ReportFrame::putAt(l, 17, cel(1));
    // The widths leave one blank between columns: 65 characters from 26 end at 90 and the module
    // starts at 92; 37 from 92 end at 128 and the date starts at 130. The "* " counts within the
    // 65.
    ReportFrame::putAt(l, 26, ajusta((sublinhado ? QStringLiteral("* ") : QString()) + cel(2), 65));
    ReportFrame::putAt(l, 92, ajusta(cel(3), 37));
    ReportFrame::putAt(l, 130, cel(5));
    ReportFrame::putAt(l, 141, cel(6));
    QStringList out{l};
    if (!cel(4).trimmed().isEmpty()) {
        QString obs;
        ReportFrame::putAt(obs, 26, cel(4));
        out << obs;
    }
    return out;
}

ReportFrame frmTabConPer::montaRelatorio() const {
    const Session& s = gSessao();
    QString faixas;
    // The bounds fit their places at full width: the company text ends at 21, the user text, 49
    // characters from 25, ends at 73, and the function starts at 77.
    ReportFrame::putAt(faixas, 1, QStringLiteral("EMPRESA DE: ") + valor(kEmpIni) + QStringLiteral(" ATÉ ") + valor(kEmpFim));
    ReportFrame::putAt(faixas, 25,
                       QStringLiteral("MATRÍCULA DE: ") + valor(kMatIni) + QStringLiteral(" ATÉ ") + valor(kMatFim));
    ReportFrame::putAt(faixas, 77, QStringLiteral("FUNÇÃO DE: ") + valor(kFunIni) + QStringLiteral(" ATÉ ") + valor(kFunFim));
    ReportFrame r({PrefixoTitulo(QStringLiteral("1.1.5.3- Consulta Permissões")) + s.gNomeEmpresa,
                   QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA")});
    QString cab1, cab2;
    ReportFrame::putAt(cab1, 1, QStringLiteral("MATR./EMPRESA"));
    ReportFrame::putAt(cab1, 17, QStringLiteral("FUNÇÃO"));
    ReportFrame::putAt(cab1, 26, QStringLiteral("DESCRIÇÃO"));
    ReportFrame::putAt(cab1, 92, QStringLiteral("MÓDULO"));
    // Starts one place before the dates so that both end at 139: 11 characters from 129, 10 from
    // 130.
    ReportFrame::putAt(cab1, 129, QStringLiteral("DATA ATUAL."));
    ReportFrame::putAt(cab1, 141, QStringLiteral("MATR. ATUAL."));
    ReportFrame::putAt(cab2, 26, QStringLiteral("OBSERVAÇÃO"));
    r.setHeadingLines({QString(), faixas, QString(), cab1.leftJustified(155), cab2.leftJustified(155)});
    for (int row = 0; row < grade()->rows(); ++row) {
        // A row gives at most two lines; asking for two keeps an observation on the page of its
        // function.
        r.ensureRoom(2);
        for (const QString& l : linhasRelatorio(row)) r.addLine(l);
    }
    return r;
}

void frmTabConPer::imprimir() {
    DesabilitaBotoesLimparFim(this, QStringLiteral("N"));
    // The query stays off while the report is made, because its lines are read from the grid that
    // a query would refill.
    botao(QStringLiteral("cmdConsultar"))->setEnabled(false);
    botao(QStringLiteral("cmdImprimir"))->setEnabled(false);
    ReportFrame r = montaRelatorio();
    imprimeRelatorio(this, r);
    botao(QStringLiteral("cmdConsultar"))->setEnabled(true);
    botao(QStringLiteral("cmdImprimir"))->setEnabled(true);
    HabilitaBotoesLimparFim(this, QStringLiteral("N"));
    // Comes last because the button has to be enabled again before it can take the focus.
    botao(QStringLiteral("cmdFim"))->setFocus();
}

}  // namespace vexqz
