/*
 * Maintains the single PARAMCONTABIL row of a company: its registration, accountant, chart of
 * accounts and closing dates. The constructor builds the fields with their checks, takes the
 * company from the opening window and loads the row, and whether a row exists decides between
 * insert and change. Loading also takes a snapshot of the logged fields. A change is compared with
 * that snapshot inside the transaction and the differences are logged afterwards, before the row
 * is read again. The window can be left through fim() only once the company has its row.
 */
#include "admin/frmTabPContabil.h"

#include <QApplication>
#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include "platform/Keys.h"
#include "admin/CompanySubWindow.h"
#include "admin/LogEmpresa.h"
#include "common/Regras.h"
#include "admin/frmTabModDataF.h"
#include "admin/frmTabTitular.h"
#include "common/Dates.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"

namespace vexqz {

namespace {

// Ties a log operation to the field it reports; forma decides how the value is compared and how it
// is written to the log.
struct Registro {
    const char* operacao;
    const char* campo;
    char forma;  // 't' trimmed text, 'e' exact text, 'd' date box
};
// Only the fields listed here are compared after a change. One that is absent, such as
// txtEmailContador, is saved without a log row.
const Registro kRegistros[] = {
    {"ALTLOCALREG", "txtLocReg", 't'},       {"ALTNUMEROREG", "txtNumReg", 't'},
    {"ALTDATAREG", "txtDataReg", 'd'},       {"ALTCONTADOR", "txtContador", 't'},
    {"ALTCRC", "txtCRC", 't'},               {"ALTUFCRC", "txtUFCRC", 'e'},
    {"ALTCPFCONTADOR", "txtCPFContador", 'e'}, {"ALTDATAFECH", "txtDataFechamento", 'd'},
    {"ALTDATAFECHIMP", "txtDataFechamentoImp", 'd'}, {"ALTNUMDIARIO", "txtNumDiário", 'e'},
    {"ALTPAGDIARIO", "txtPagDiário", 'e'},   {"ALTMASCARA", "txtMascara", 'e'},
    {"ALTPLANO", "txtPlano", 'e'},           {"ALTNIRE", "txtNIRE", 'e'},
    {"ALTQUALASSINANTE", "txtQualAssinante", 'e'},
};

// Gives the log a readable date; text that is not a valid date, a blank included, goes in
// unchanged.
QString dataLog(const QString& digits) {
    const QDate d = dataDeDigitos(digits);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : digits;
}
// A closing date (already checked as a date) must lie in the past.
QString passada(QString& v, const QString& futura) {
    // Today's date on the server is refused as well, so yesterday is the latest date accepted. An
    // empty result means the date is accepted.
    return dataDeDigitos(v) >= DataServidor().date() ? futura : QString();
}
}  // namespace

frmTabPContabil::frmTabPContabil(QWidget* opener) : RegisterWindow(nullptr) {
    Config c;
    c.windowName = QStringLiteral("frmTabPContabil");
    c.title = QStringLiteral("Informações Contábeis da Empresa");
    c.fixedCaption = true;
    c.table = QStringLiteral("PARAMCONTABIL");
    // The company's one row: its code (from the opener, below) is the whole key.
    c.scopeColumns = {QStringLiteral("CodigoEmp")};
    c.prevNext = false;
    c.noHelp = true;
    c.hintIncluir = QStringLiteral("Incluir Informações Contábeis da Empresa.");
    c.hintAlterar = QStringLiteral("Alterar Informações Contábeis da Empresa.");
    c.hintLimpar = kCancelHint;

    // Sets what the fields have in common; column, kind and checks are added by the code that
    // follows each call.
    auto campo = [](const char* name, const char* label, int width, const char* hint, int row, int col,
                    int span = 1) {
        Field f;
        f.name = QString::fromUtf8(name);
        f.label = QString::fromUtf8(label);
        f.width = width;
        f.hint = QString::fromUtf8(hint);
        f.row = row;
        f.col = col;
        f.span = span;
        return f;
    };
    // The dates are DATE columns; a blank or impossible date is refused with invalida.
    auto data = [&](const char* name, const char* label, const char* column, const char* hint, int row, int col,
                    const char* invalida) {
        Field f = campo(name, label, 8, hint, row, col);
        f.column = QString::fromLatin1(column);
        f.kind = Kind::Date;
        f.dateColumn = DateColumn::Date;
        f.blankMessage = QString::fromUtf8(invalida);
        f.invalidMessage = f.blankMessage;
        return f;
    };

    QVector<Field> fs;
    Field cod = campo("txtCódigo", "Empresa", 2, "", 0, 0);
    cod.readOnly = true;
    fs << cod;
    Field nome = campo("txtNome", "", 50, "", 0, 1, 2);
    nome.readOnly = true;
    fs << nome;
    Field loc = campo("txtLocReg", "Local de Registro", 30,
                      "Informe o Local de Registro da Empresa (Junta Comercial, Registro de Pessoas Júridicas, etc.",
                      1, 0, 2);
    loc.column = QStringLiteral("LocReg");
    loc.freeText = true;
    fs << loc;
    Field num = campo("txtNumReg", "Número de Registro", 20,
                      "Informe o número de Registro da Empresa no orgão competente", 2, 0);
    num.column = QStringLiteral("NumReg");
    num.freeText = true;
    fs << num;
    fs << data("txtDataReg", "Data Registro", "DataReg",
               "Informe a data de registro da Empresa, F2 - Consulta o Calendário.", 2, 1,
               "Data de Registro inválido. Verifique e corrija.");
    Field diario = campo("txtNumDiário", "Diário", 5, "Informe o número do Livro Diário atualmente em uso pela empresa.", 3, 0);
    diario.column = QStringLiteral("NumDiario");
    // The lowest diary number is 1.
    diario.validator = [this](QString& v) {
        return validaNumero(v, QStringLiteral("Número do Livro Diário inválido. Deve ser númerico."),
                            QStringLiteral("Número do Livro Diário inválido. Deve ser maior que zero."), 1);
    };
    diario.digitsOnly = true;
    fs << diario;
    Field pag = campo("txtPagDiário", "Página", 5,
                      "Informe o número da ultima pagina do Diário atual. No caso de ser o primeiro Diário da Empresa "
                      "informe 0(zero).",
                      3, 1);
    pag.column = QStringLiteral("PAGDIARIO");
    // The lowest page is 0, unlike the diary number, because a company on its first diary has no
    // last page yet.
    pag.validator = [this](QString& v) {
        return validaNumero(v, QStringLiteral("Número de pagina do Diário inválido. Deve ser númerico."),
                            QStringLiteral("Número de pagina do Diário inválido. Deve ser maior que zero."), 0);
    };
    pag.digitsOnly = true;
    fs << pag;
    Field cont = campo("txtContador", "Contador", 50, "Informe o nome do contador da Empresa", 4, 0, 2);
    cont.column = QStringLiteral("NomeContador");
    cont.freeText = true;
    fs << cont;
    Field crc = campo("txtCRC", "CRC", 20, "Informe o número do CRC do contador da Empresa", 5, 0);
    crc.column = QStringLiteral("CRCContador");
    crc.freeText = true;
    fs << crc;
    Field uf = campo("txtUFCRC", "Estado", 2, "Informe a Unidade da Federação do CRC do contador da Empresa", 5, 1);
    uf.column = QStringLiteral("CRCUF");
    uf.kind = Kind::Combo;
    uf.validateOnClick = true;
    uf.validator = [this](QString& v) {
        // The check receives the value by reference, so the two-character code made here replaces
        // what the combo item held and is the one looked up.
        v = brancos(itemCode(v), 2);
        try {
            if (!gBancoDados().exists(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"), {v})) {
                activateWindow();
                return QStringLiteral("Unidade da Federação inválida, verifique e corrija");
            }
        } catch (const DatabaseError& e) {
            return erroFatal(e);
        }
        return QString();
    };
    fs << uf;
    Field cpf = campo("txtCPFContador", "CPF", 11, "Informe o CPF do Contador da Empresa", 5, 2);
    cpf.column = QStringLiteral("CPFContador");
    cpf.kind = Kind::Masked;
    cpf.mask = QStringLiteral("#########-##");
    cpf.validator = [](QString& v) {
        // Apostrophes are removed and leading zeros restored before the check digits are tested.
        // Eleven zeros satisfy the check-digit arithmetic, since every sum is 0, and so need a
        // test of their own.
        v = zeros(tiraApostrofo(v).trimmed(), 11);
        return cpfValido(v) && v != QString(11, QLatin1Char('0')) ? QString() : QStringLiteral("CPF do Contador inválido");
    };
    fs << cpf;
    Field plano = campo("txtPlano", "Plano de Contas Atual", 3, "Informe o código do Plano de Contas padrão para a Empresa", 6, 0);
    plano.column = QStringLiteral("PlanoAtual");
    plano.kind = Kind::Combo;
    plano.validateOnClick = true;
    // Checked on Enter and on a pick only; the pre-write validation does not run it.
    plano.validator = [this](QString& v) {
        // Each way out of this check has to restore the cursor, as Qt stacks the overrides and one
        // left behind would keep the wait cursor on screen.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool existe = true;
        try {
            // Both sides are trimmed on the right, so a code stored with trailing blanks still
            // matches. The plan must belong to this company.
            existe = gBancoDados().exists(
                QStringLiteral("SELECT CodigoPlano FROM PLANO WHERE CodigoEmp = ? AND RTRIM(CodigoPlano) = ?"),
                {m_empresa, v.trimmed()});
        } catch (const DatabaseError& e) {
            // Restored before the error is reported, so that its message does not appear under the
            // wait cursor.
            QApplication::restoreOverrideCursor();
            return erroFatal(e);
        }
        QApplication::restoreOverrideCursor();
        return existe ? QString() : QStringLiteral("Código de Plano de Contas inválido");
    };
    fs << plano;
    Field mascara = campo("txtMascara", "Mascara da Cnt Contábil", 15,
                          "Informe o formato para exibição e impressão da Conta Contabíl.", 6, 1);
    mascara.column = QStringLiteral("Mascara");
    mascara.validator = [](QString& v) {
        const QString msg = QStringLiteral(
            "Formato inválido, deve conter 10 posições numéricas e 5 níveis no máximo (Ex: 9.9.9.9.99.9999)");
        // The bounds follow from the format: ten digits alone make 10 characters, and five dots
        // more make 15. The example 9.9.9.9.99.9999 has ten nines and five dots, which is the
        // longest form.
        if (v.size() < 10 || v.size() > 15) return msg;
        v = tiraApostrofo(v);
        return v.count(QLatin1Char('9')) == 10 && v.count(QLatin1Char('.')) <= 5 ? QString() : msg;
    };
    fs << mascara;
    Field nire = campo("txtNIRE", "NIRE", 11,
                       "Informe o Número de Identificação do Registro de Empresas da matriz ou da filial na Junta "
                       "Comercial.",
                       6, 2);
    nire.column = QStringLiteral("NIRE");
    nire.kind = Kind::Masked;
    nire.mask = QStringLiteral("###########");
    nire.validator = [](QString& v) {
        // Digits are required before the number is filled with zeros to the 11 places of the mask.
        if (!numerico(v)) return QStringLiteral("NIRE inválido, registro deverá ser númerico");
        v = zeros(tiraApostrofo(v).trimmed(), 11);
        return QString();
    };
    fs << nire;
    Field qual = campo("txtQualAssinante", "Qualificação do Assinante (DNRC)", 3,
                       "Informe o Código da Qualificação do Assinante. F2 - Consulta Códigos", 7, 0);
    qual.column = QStringLiteral("QualAssinante");
    qual.lookupTitle = QStringLiteral("Selecione um Código de Qualificação do Assinante (DNRC)");
    qual.lookupSql = QStringLiteral("SELECT Codigo as Codigo, Descricao as Nome FROM QUALASSINANTE ORDER BY Codigo");
    // A method of the window rather than a free check, because it also shows the description of
    // the code beside the field.
    qual.validator = [this](QString& v) { return validaQualificacao(v); };
    fs << qual;
    auto texto = [&](const char* name, const char* label, const char* column, int width, const char* hint, int row,
                     int col, int span) {
        Field f = campo(name, label, width, hint, row, col, span);
        f.column = QString::fromLatin1(column);
        return f;
    };
    fs << texto("txtEmailContador", "Email do Contador", "EmailContador", 60, "Informe o email do contador.", 8, 0, 2);
    fs << texto("txtTelContador", "Telefone do Contador", "TelContador", 11, "Informe o telefone do contador.", 8, 2, 1);
    fs << texto("txtSeqCRCContador", "Número sequencial do CRC (UF/Ano/Número)", "SeqCRCContador", 60,
                "Informe o Número sequencial do CRC (UF/Ano/Número) do contador.", 9, 0, 2);
    Field fimp = data("txtDataFechamentoImp", "Data Fechamento Implantação/ Controle Interno da Contabilidade",
                      "MESFECHAMENTOIMP",
                      "Informe a Data Fechamento Implantação/Controle Interno da Contabilidade para a Empresa, F2 - "
                      "Consulta o Calendário.",
                      10, 0, "Data de Fechamento de implantação inválida. Verifique e corrija.");
    // Adds the rule about the past to the date field; a blank or impossible date is answered by
    // the messages that data() has set.
    fimp.validator = [](QString& v) {
        return passada(v, QStringLiteral("Data de fechamento de implantação não pode ser a futuro. Verifique e corrija."));
    };
    fs << fimp;
    Field ffin = data("txtDataFechamento", "Data Fechamento de Controle de Módulos do Financeiro", "MESFECHAMENTO",
                      "Informe a Data Fechamento de Controle de Módulos do Financeiro da Empresa, F2 - Consulta o "
                      "Calendário.",
                      11, 0, "Data de Fechamento inválida. Verifique e corrija.");
    ffin.validator = [](QString& v) {
        return passada(v, QStringLiteral("Data de fechamento não pode ser a futuro. Verifique e corrija."));
    };
    ffin.next = QStringLiteral("@botao");
    fs << ffin;
    // Shown only: the insert starts it at the financial closing date.
    Field real = data("txtDataFechamentoReal", "Data Fechamento Real da Contabilidade", "MesAtual", "", 12, 0, "");
    // Typing is not allowed here; the column receives its first value from valoresGravacao() when
    // the row is inserted.
    real.readOnly = true;
    fs << real;

    c.fields = fs;
    build(c);
    // The company's row can be inserted and changed in this window but not deleted.
    botao(QStringLiteral("cmdExcluir"))->hide();
    // Has to exist before carregaLinha() below, because validaQualificacao() and the loader look
    // it up by name and use it without a null test.
    auto* desc = new QLabel(this);
    desc->setObjectName(QStringLiteral("lblDescQualAssinante"));
    layoutCampos()->addWidget(desc, 7, 2, 1, 4);
    auto* tit = novoBotao(QStringLiteral("cmdTitular"), QStringLiteral("&Titulares"),
                          QStringLiteral("Atualizar titulares da Empresa"));
    auto* dat = novoBotao(QStringLiteral("cmdDataFechamento"), QStringLiteral("&Data Fechamento por Módulo"),
                          QStringLiteral("Atualizar as datas de fechamento por módulo"));
    // Both buttons open data that hangs on the company's row, so carregaLinha() enables them only
    // when that row exists.
    adicionaBotaoManutencao(tit);
    adicionaBotaoManutencao(dat);
    connect(tit, &QPushButton::clicked, this, [this] { abreTitulares(); });
    connect(dat, &QPushButton::clicked, this, [this] { abreDatasModulo(); });

    // The order matters: the scope needs the company, and the load needs both, the scope for the
    // row and the company for its list of plans.
    m_empresa = empresaDoAbridor(*this, opener);
    defineEscopo({m_empresa});
    carregaLinha();
}

// ---------------------------------------------------------------- checks

QString frmTabPContabil::validaNumero(QString& v, const QString& naoNumerico, const QString& foraDaFaixa, int minimo) {
    // Blank is refused before the zeros are added; as 00000 it would otherwise pass for page 0.
    if (v.trimmed().isEmpty()) return naoNumerico;
    // The caller's value is rewritten to five digits, so 12 becomes 00012 and is tested as the
    // number 12.
    v = zeros(tiraApostrofo(v).trimmed(), 5);
    if (!numerico(v)) return naoNumerico;
    const int n = v.toInt();
    if (n < minimo || n > 99999) return foraDaFaixa;
    return {};
}

// Normalises the code, looks it up and shows its description. In mode X, which carregaLinha() uses
// while loading, a blank or unknown code is accepted without a message, so an old row can still be
// displayed.
QString frmTabPContabil::validaQualificacao(QString& v) {
    auto* desc = findChild<QLabel*>(QStringLiteral("lblDescQualAssinante"));
    // Cleared first, so a code that fails does not stay beside the description of the previous
    // one.
    desc->clear();
    const bool silencioso = modo() == QLatin1String("X");
    if (v.trimmed().isEmpty()) {
        if (silencioso) return {};
        activateWindow();
        return QStringLiteral("Código da Qualificação do Assinante inválido, não pode estar em branco");
    }
    // Codes are looked up with three digits: 5 is searched as 005, and the field takes that form
    // too.
    v = zeros(tiraApostrofo(v).trimmed(), 3);
    try {
        if (auto rec = gBancoDados().first(QStringLiteral("SELECT * FROM QUALASSINANTE WHERE Codigo = ?"), {v})) {
            desc->setText(rec->value(QStringLiteral("Descricao")).toString().trimmed());
            return {};
        }
    } catch (const DatabaseError& e) {
        // A failed read is reported in mode X as well; only blank and unknown codes are passed
        // over there.
        return erroFatal(e);
    }
    if (silencioso) return {};
    activateWindow();
    return QStringLiteral("Código da Qualificação do Assinante não cadastrado. Verifique e corrija");
}

// Runs the checks in the order of the fields on screen and stops at the first that fails, so the
// user is led through the window from top to bottom. Only a true result lets the write go on.
bool frmTabPContabil::validacaoPreGravacao() {
    // These four are not in the lists of checks below. They only lose their apostrophes and are
    // fitted to their column widths, and may stay blank.
    setValor(QStringLiteral("txtEmailContador"), brancos(tiraApostrofo(valor(QStringLiteral("txtEmailContador"))), 60));
    setValor(QStringLiteral("txtTelContador"), brancos(tiraApostrofo(valor(QStringLiteral("txtTelContador"))), 11));
    setValor(QStringLiteral("txtSeqCRCContador"), brancos(tiraApostrofo(valor(QStringLiteral("txtSeqCRCContador"))), 60));
    setValor(QStringLiteral("txtPlano"), brancos(tiraApostrofo(valor(QStringLiteral("txtPlano"))), 3));
    if (!exigePreenchido(*this, QStringLiteral("txtLocReg"), 30, QStringLiteral("Local de Registro inválido. Não pode estar em branco.")) ||
        !exigePreenchido(*this, QStringLiteral("txtNumReg"), 20, QStringLiteral("Número de Registro inválido. Não pode estar em branco.")))
        return false;
    for (const char* n : {"txtDataReg", "txtNumDiário", "txtPagDiário"})
        if (!validaEmModo(QString::fromUtf8(n))) return false;
    if (!exigePreenchido(*this, QStringLiteral("txtContador"), 50, QStringLiteral("Nome do Contador inválido. Não pode estar em branco.")) ||
        !exigePreenchido(*this, QStringLiteral("txtCRC"), 20, QStringLiteral("CRC do Contador inválido. Não pode estar em branco.")))
        return false;
    for (const char* n : {"txtUFCRC", "txtCPFContador", "txtMascara", "txtNIRE", "txtQualAssinante",
                          "txtDataFechamentoImp", "txtDataFechamento"})
        if (!validaEmModo(QString::fromUtf8(n))) return false;
    // Both dates have passed their own checks by now, so two real dates are compared. Equal dates
    // are accepted: with the financial closing on the 30th, the 30th passes for the implantation
    // and the 31st does not.
    const QDate imp = dataDeDigitos(valor(QStringLiteral("txtDataFechamentoImp")));
    const QDate fin = dataDeDigitos(valor(QStringLiteral("txtDataFechamento")));
    if (imp > fin) {
        DialogService::instance().message(
            this, QStringLiteral("Data de Fechamento de Implantação não pode ser maior a data de fechamento da Empresa."),
            MsgIcon::Warning);
        controle(QStringLiteral("txtDataFechamentoImp"))->setFocus();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- loader

QHash<QString, QString> frmTabPContabil::valoresRegistrados() const {
    // Used both for the snapshot at load and for the values after a change, so the two sides are
    // normalised alike before they are compared.
    QHash<QString, QString> out;
    for (const Registro& r : kRegistros) {
        const QString n = QString::fromUtf8(r.campo);
        QString v = valor(n);
        // Blanks around a free text do not count as a change. The exact and date forms are
        // compared just as the field holds them.
        if (r.forma == 't') v = v.trimmed();
        out.insert(n, v);
    }
    return out;
}

// CPF and NIRE are brought to the 11 digits that their checks also produce. Otherwise a number
// stored without its leading zeros would look changed after a save that left it alone.
void frmTabPContabil::carregaRegistro(const QSqlRecord& record) {
    RegisterWindow::carregaRegistro(record);
    setValor(QStringLiteral("txtCPFContador"), zeros(valor(QStringLiteral("txtCPFContador")), 11));
    setValor(QStringLiteral("txtNIRE"), zeros(valor(QStringLiteral("txtNIRE")), 11));
}

// Refills the two lists, reads the company's row and puts the window into insert state (no row) or
// change state (row found). It is called by the constructor and again through vaiParaChave().
void frmTabPContabil::carregaLinha() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    desabilitaManutencao();
    // Stays off if a read below fails; it is turned on only when the row is known to be absent.
    botao(QStringLiteral("cmdIncluir"))->setEnabled(false);
    try {
        Database& db = gBancoDados();
        // The lists are refilled before the row is shown, since clearing a combo afterwards would
        // drop the value set in it.
        auto* uf = qobject_cast<QComboBox*>(controle(QStringLiteral("txtUFCRC")));
        uf->clear();
        QSqlQuery q = db.select(QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO"));
        while (q.next()) uf->addItem(q.value(0).toString());
        auto* plano = qobject_cast<QComboBox*>(controle(QStringLiteral("txtPlano")));
        plano->clear();
        QSqlQuery p = db.select(
            QStringLiteral("SELECT CodigoPlano FROM PLANO WHERE CodigoEmp = ? ORDER BY CodigoEmp, CodigoPlano"), {m_empresa});
        while (p.next()) plano->addItem(p.value(0).toString());
        // The company's one row, read by the scope; a change writes only while it is still this one.
        const auto rec = leRegistro(QString());
        if (!rec) {
            // Tells the frame that no row was read, so no earlier record is left as the basis of a
            // write.
            lembraLeitura(std::nullopt);
            // Read-only fields are skipped, which keeps the company's code and name on screen. The
            // real closing date is read-only too and is therefore blanked by name below.
            for (const Field& f : campos())
                if (!f.readOnly) setValor(f.name, QString());
            setValor(QStringLiteral("txtDataFechamentoReal"), QString());
            findChild<QLabel*>(QStringLiteral("lblDescQualAssinante"))->clear();
            // Proposes page 0, the value the field's hint gives for a company's first diary.
            setValor(QStringLiteral("txtPagDiário"), QStringLiteral("0"));
            botao(QStringLiteral("cmdIncluir"))->setEnabled(true);
            // With no row there is nothing to compare with, and an insert is not logged field by
            // field.
            m_carregados.clear();
        } else {
            mostraRegistro(*rec);
            // Taken from the fields, so the record has to be on screen first.
            m_carregados = valoresRegistrados();
            // The page check writes five digits, so the snapshot has to hold the same form: a
            // stored 7 is kept as 00007, and an unchanged page is then not logged.
            m_carregados.insert(QStringLiteral("txtPagDiário"), zeros(valor(QStringLiteral("txtPagDiário")), 5));
            // Runs the field's check only for its effect of showing the description; mode X keeps
            // it quiet about blank or unlisted codes.
            comModo(QStringLiteral("X"), [this] { validaCampo(QStringLiteral("txtQualAssinante")); });
            botao(QStringLiteral("cmdAlterar"))->setEnabled(true);
            botao(QStringLiteral("cmdTitular"))->setEnabled(true);
            botao(QStringLiteral("cmdDataFechamento"))->setEnabled(true);
        }
    } catch (const DatabaseError& e) {
        // The cursor goes back to normal before the error is shown. The return below then skips
        // the second restore, which would have no override of its own to undo.
        QApplication::restoreOverrideCursor();
        erroFatal(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- writes

QList<QPair<QString, QVariant>> frmTabPContabil::valoresGravacao() {
    // The frame's list is extended for an insert only, so a later change of the financial closing
    // date does not add MESATUAL again.
    QList<QPair<QString, QVariant>> out = RegisterWindow::valoresGravacao();
    // A new row's current month starts at the financial closing date.
    if (inclusaoEmCurso())
        out << qMakePair(QStringLiteral("MESATUAL"), valorGravado(*campoPorNome(QStringLiteral("txtDataFechamento"))));
    return out;
}

// First half of the logging: compares the fields with the snapshot and notes the differences,
// which depoisGravar() then writes. Both sides are still at hand here, because the reload that
// renews the snapshot comes later.
void frmTabPContabil::depoisGravarNaTransacao(bool inclusao) {
    // The changed values, taken before the window reads the row again; logged after the commit.
    m_alteracoes.clear();
    // An insert leaves the list empty, so depoisGravar() has nothing to log.
    if (inclusao) return;
    const QHash<QString, QString> novos = valoresRegistrados();
    for (const Registro& r : kRegistros) {
        const QString n = QString::fromUtf8(r.campo);
        const QString antes = m_carregados.value(n);
        const QString depois = novos.value(n);
        if (antes == depois) continue;
        // Each entry holds operation, new value and old value, in the order depoisGravar() passes
        // them on. If only the NIRE changed, the list has the single entry ALTNIRE with the two
        // numbers.
        if (r.forma == 'd') m_alteracoes << QStringList{QString::fromUtf8(r.operacao), dataLog(depois), dataLog(antes)};
        else m_alteracoes << QStringList{QString::fromUtf8(r.operacao), depois, antes};
    }
}

void frmTabPContabil::depoisGravar(bool /*inclusao*/) {
    // One log row per changed field. The list is emptied afterwards so that the same changes are
    // not logged twice.
    for (const QStringList& a : std::as_const(m_alteracoes)) GravaLogEmpresa(this, m_empresa, a.at(0), a.at(1), a.at(2));
    m_alteracoes.clear();
}

// After every write and on Limpar: the row as it now stands.
void frmTabPContabil::vaiParaChave() {
    desabilitaManutencao();
    // Also renews the snapshot, so the next change is compared with what is stored now and not
    // with the values of the first load.
    carregaLinha();
    controle(QStringLiteral("txtLocReg"))->setFocus();
}

void frmTabPContabil::limpar() { vaiParaChave(); }

// Closes the window only if the company's row is in the table. The table is asked, not the fields,
// so data typed but not saved does not count.
void frmTabPContabil::fim() {
    bool existe = false;
    try {
        // A failure here leaves existe false, which is what keeps the window open.
        existe = gBancoDados().exists(QStringLiteral("SELECT * FROM PARAMCONTABIL WHERE CodigoEmp = ?"), {m_empresa});
    } catch (const DatabaseError& e) {
        // The check's error is shown without ending the program; the window then stays.
        reportDatabaseError(this, e, kReadErrorsGoOn, QStringLiteral("Erro verificando parâmetros contábeis da Empresa"));
    }
    if (existe) {
        close();
        return;
    }
    DialogService::instance().message(this, QStringLiteral("Favor informar os parâmetros, são de preenchimento obrigatorio"),
                                      MsgIcon::None);
}

void frmTabPContabil::abreTitulares() { abreSubJanela(this, new frmTabTitular(this)); }
// This window is passed as the opener: the sub-window takes the company from it and, when no
// module has a date yet, proposes the text of txtDataFechamento, even if not saved.
void frmTabPContabil::abreDatasModulo() { abreSubJanela(this, new frmTabModDataF(this)); }

}  // namespace vexqz
