#include "codes/frmTabQZCep.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <utility>
#include <vector>

#include "platform/Keys.h"
#include "common/ErrorReport.h"
#include "tools/Consulta.h"
#include "common/Regras.h"
#include "codes/CodigosComum.h"
#include "codes/PostalCodeGateway.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "files/ArquivoSaida.h"
#include "files/DatabaseFiles.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"
#include "files/TextLineReader.h"
#include "platform/Database.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/StatementReuse.h"
#include "shell/WindowRegistry.h"
#include "tools/frmBuscaCEP.h"
#include "frame/Fields.h"

namespace vexqz {

namespace {
const QString kMsgCodigo = QStringLiteral("Código inválido, deve ser numérico");
const QString kEstado = QStringLiteral("txtEstado");
const QString kCidade = QStringLiteral("txtCidade");

// One CEP.TXT record: positions 1-8 code, 9-28 district, 29-58 street, 59-88 municipality,
// 89-90 state; anything after 90 is ignored and a short line gives short values.
struct LinhaCEP {
    QString cep, bairro, endereco, cidade, uf;
};
LinhaCEP separa(const QString& linha) {
    return {linha.mid(0, 8), TiraApostrofo(linha.mid(8, 20)), TiraApostrofo(linha.mid(28, 30)),
            TiraApostrofo(linha.mid(58, 30)), TiraApostrofo(linha.mid(88, 2))};
}

// A line whose insert failed; what the message tells the user.
struct LinhaRecusada {
    int numero;
    QString motivo;
};

// CEP.TXT in a folder, found whatever the case of its name.
QString arquivoNaPasta(const QString& pasta) {
    const QDir d(pasta);
    const QString exato = d.filePath(QStringLiteral("CEP.TXT"));
    if (QFileInfo::exists(exato)) return exato;
    for (const QString& n : d.entryList(QDir::Files))
        if (n.compare(QLatin1String("CEP.TXT"), Qt::CaseInsensitive) == 0) return d.filePath(n);
    return exato;
}
}  // namespace

frmTabQZCep::frmTabQZCep(QWidget* parent) : RegisterWindow(parent) {
    Config c;
    c.windowName = QStringLiteral("frmTabQZCep");
    c.buttonOrder = {.deleteBeforeChange = true};
    c.title = QStringLiteral("Cadastro de CEP");
    c.table = QStringLiteral("CEP");
    c.keyColumn = QStringLiteral("CEP");
    c.keyWidth = 8;
    c.keyPad = Pad::Zero;
    // Shown as every window shows a postal code; the key is the 8 digits typed.
    c.keyMask = kPostalCodeMask;
    c.keyLabel = QStringLiteral("CEP");
    c.keyHint = QStringLiteral("Informe o Código do CEP. F2 - Consulta CEP");
    c.blankKeyMessage = kMsgCodigo;
    c.keyValidator = [](QString& k) {
        bool ok = false;
        const qlonglong n = k.toLongLong(&ok);
        return ok && n > 0 ? QString() : kMsgCodigo;
    };
    c.hintIncluir = QStringLiteral("Incluir um novo CEP no cadastro");
    c.hintAlterar = QStringLiteral("Alterar os dados de um CEP no cadastro");
    c.hintExcluir = QStringLiteral("Excluir um CEP do cadastro");
    c.hintLimpar = RegisterWindow::kCancelHint;
    c.columns = colunasTexto({QStringLiteral("CEP"),    QStringLiteral("Endereço"), QStringLiteral("Tipo Logradouro"),
                      QStringLiteral("Complemento"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                      QStringLiteral("UF"),     QString()});
    c.stretchColumns = {0};
    c.gridHint = QStringLiteral(
        "Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
    c.wrapLow = QStringLiteral("00000000");
    c.wrapHigh = QStringLiteral("99999999");
    c.deleteRefusedMessage = QStringLiteral("Registro não pode ser excluído, há registros associados a ele");
    c.deleteLockedMessage = kMsgRegistroBloqueado;

    QVector<Field> fs;
    fs << codigos::campo(QStringLiteral("txtEndereço"), QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 80,
                         QStringLiteral("Informe o Endereço relacionado ao CEP."), true);
    fs << codigos::campo(QStringLiteral("txtTipoLogr"), QStringLiteral("Tipo de Logradouro"), QStringLiteral("TIPOLOGR"),
                         20, QStringLiteral("Informe o Tipo de Logradouro do Endereço."), true);
    fs << codigos::campo(QStringLiteral("txtComplemento"), QStringLiteral("Complemento"),
                         QStringLiteral("COMPLEMENTO"), 55, QStringLiteral("Informe o Complemento do Endereço."), true);
    fs << codigos::campo(QStringLiteral("txtBairro"), QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 55,
                         QStringLiteral("Informe o Bairro relacionado ao CEP."), true);
    fs << codigos::campo(kCidade, QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 55,
                         QStringLiteral("Informe a Cidade relacionada ao CEP. F2 - Consulta Cidades."), true);
    Field uf = codigos::campo(kEstado, QStringLiteral("Estado"), QStringLiteral("UF"), 2,
                              QStringLiteral("Informe o Estado relacionado ao CEP"), false, Pad::None);
    uf.kind = Kind::Combo;
    uf.validateOnClick = true;
    uf.validator = [this](QString& v) { return validaEstado(v); };
    try {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT UNIDADE_FEDERACAO FROM GRLAUFED ORDER BY UNIDADE_FEDERACAO"));
        while (q.next()) uf.items << q.value(0).toString();
    } catch (const DatabaseError& e) {
        reportFatalError(e);
    }
    fs << uf;
    c.fields = fs;
    build(c);

    // The key box is named as the participant registers and the postal-code search know it.
    QLineEdit* k = campoChave();
    k->setObjectName(QStringLiteral("txtCEP"));
    k->setProperty("campo", QStringLiteral("txtCódigo"));
    rotuloChave()->setObjectName(QStringLiteral("lblCEP"));

    m_xChamada = new QLineEdit(this);
    m_xChamada->setObjectName(QStringLiteral("xChamada"));
    m_xChamada->setMaxLength(20);
    m_xChamada->hide();

    QPushButton* imp = novoBotao(QStringLiteral("cmdImportar"), QStringLiteral("&Importar CEP"),
                                 QStringLiteral("Importar o cadastro de CEP"));
    layoutBotoes()->insertWidget(layoutBotoes()->count() - 1, imp);
    connect(imp, &QPushButton::clicked, this, [this] { importar(); });
    botao(QStringLiteral("cmdAnterior"))->setText(QStringLiteral("&Anterior"));
}

frmTabQZCep::~frmTabQZCep() { devolveCEP(); }

QString frmTabQZCep::xChamada() const { return m_xChamada->text(); }

frmTabQZCep* frmTabQZCep::abreParaCadastro(QWidget* chamador, const QString& xChamada) {
    auto* w = new frmTabQZCep;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->m_chamador = chamador;
    w->m_xChamada->setText(xChamada);
    WindowHost::setEntryEnabled(chamador, false);
    WindowHost::showChild(w);
    return w;
}

// The caller takes its use back and the code as it stands now: typed, loaded, navigated to,
// saved or not, or empty after a clear. No key is sent to it.
void frmTabQZCep::devolveCEP() {
    if (m_devolvido) return;
    m_devolvido = true;
    if (!m_chamador) return;
    QWidget* chamador = m_chamador;
    // The caller was disabled when it opened this window: it gets its use back in any case,
    // and the code only when it named itself as one of the participant registers.
    WindowHost::setEntryEnabled(chamador, true);
    const QString x = xChamada();
    if (x != kCadastroCliente && x != kCadastroClienteS) return;
    const QString cep = chave();
    if (auto* r = dynamic_cast<RetornoCEP*>(chamador)) {
        r->recebeCEP(cep);
        return;
    }
    if (auto* m = chamador->findChild<MaskedEdit*>(QStringLiteral("txtCEP"))) m->setTypedText(cep);
    else if (auto* e = chamador->findChild<QLineEdit*>(QStringLiteral("txtCEP"))) e->setText(cep);
}

void frmTabQZCep::closeEvent(QCloseEvent* event) {
    RegisterWindow::closeEvent(event);
    if (event->isAccepted()) devolveCEP();
}

void frmTabQZCep::chaveValidada(bool) {
    if (!modoValidacao()) carregaGrade();
}

QString frmTabQZCep::validaEstado(QString& v) {
    v = brancos(tiraApostrofo(itemCode(v)), 2);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString msg;
    try {
        if (!gBancoDados().exists(
                QStringLiteral("SELECT DESCRICAO_UF FROM GRLAUFED WHERE UNIDADE_FEDERACAO = ?"), {v})) {
            msg = QStringLiteral("Estado inválido. Verifique e corrija");
        } else if (!gBancoDados().exists(
                       QStringLiteral("SELECT MUNICIPIO FROM GRLAMUNI WHERE UNIDADE_FEDERACAO = ? AND MUNICIPIO = ?"),
                       {v, brancos(valor(kCidade), 30)})) {
            msg = QStringLiteral("Cidade inválida. Verifique e corrija");
            // Before a write the focus stays on the state, as the check belongs to it.
            if (!modoValidacao()) redirecionaFoco(kCidade);
        }
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        return erroFatal(e);
    }
    QApplication::restoreOverrideCursor();
    return msg;
}

QList<RegisterWindow::Guard> frmTabQZCep::guardas() {
    const QString msg = QStringLiteral("Registro não pode ser excluido, há registros associados a ele");
    const QVariantList cep{chave()};
    QList<Guard> g;
    for (const char* sql : {"SELECT count(*) AS TITULOS FROM EMPRESA WHERE CEP = ?",
                            "SELECT count(*) AS TITULOS FROM UNIDADE WHERE CEP = ?",
                            "SELECT count(*) AS TITULOS FROM QZCadastroPJPF WHERE CEP = ?",
                            "SELECT count(*) AS TITULOS FROM QZSCadastroPJPF WHERE CEP = ?"})
        g << Guard{QString::fromUtf8(sql), cep, msg};
    return g;
}

bool frmTabQZCep::consultaF2(const QString& upperName) {
    if (upperName == kCidade.toUpper()) {
        QString sql = QStringLiteral("SELECT MUNICIPIO as Codigo, UNIDADE_FEDERACAO as Nome FROM GRLAMUNI  ");
        QVariantList p;
        if (!valor(kEstado).trimmed().isEmpty()) {
            sql += QStringLiteral(" WHERE UNIDADE_FEDERACAO = ? ");
            p << valor(kEstado);
        }
        sql += QStringLiteral(" ORDER BY 2,1 ");
        consultaCodigo(this, qobject_cast<QLineEdit*>(controle(kCidade)), QStringLiteral("Selecione uma Cidade"),
                            sql, p);
        return true;
    }
    return false;
}

// F2 on the code opens the postal-code search; the chosen code arrives with an Enter.
bool frmTabQZCep::eventFilter(QObject* watched, QEvent* event) {
    if (watched == campoChave() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        frmBuscaCEP::consulta(this, campoChave());
        campoChave()->setFocus();
        return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

// The grid lists the codes that share the first five digits of the key field.
void frmTabQZCep::preencheGrade() {
    FlexGrid* g = grade();
    if (!g) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList cab = titulosGrade();
    const int n = int(cab.size());
    g->setUpdatesEnabled(false);
    g->clearRows();
    g->setHeadings(cab);
    for (int c = 0; c < n; ++c) g->setColWidth(c, 0);
    for (int c = 0; c < n - 1; ++c) g->ajustaCelula(-1, c, 1, cab.at(c));
    const QString prefixo = chave().trimmed().isEmpty() ? QStringLiteral("00000") : chave().left(5);
    try {
        QSqlQuery q = gBancoDados().select(
            QStringLiteral("SELECT CEP, ENDERECO, TIPOLOGR, COMPLEMENTO, BAIRRO, CIDADE, UF FROM CEP "
                           "WHERE CEP LIKE ? ORDER BY CEP "),
            {prefixo + QLatin1Char('%')});
        while (q.next()) {
            const QString cep = q.value(0).toString();
            QStringList cells{cep.left(5) + QLatin1Char('-') + cep.mid(5, 3)};
            // Trailing blanks would only be drawn as an elided cell.
            for (int c = 1; c <= 6; ++c) cells << fields::rightTrimmed(q.value(c).toString());
            cells << cep;
            const int row = g->addRow(cells);
            for (int c = 0; c <= 6; ++c) g->ajustaCelula(row, c, 1, cells.at(c));
            g->setColWidth(7, 0);
        }
    } catch (const DatabaseError& e) {
        g->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        erroFatal(e);
        return;
    }
    if (g->rows() == 0) g->addRow();
    g->giveSpareWidth(0, g->viewport()->width() - 27);
    g->setCurrentCell(0, 0);
    g->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void frmTabQZCep::carregaLinhaGrade(int row) {
    FlexGrid* g = grade();
    if (!g || row < 0 || g->textMatrix(row, 0).isEmpty()) return;
    setValor(QStringLiteral("txtCódigo"), g->textMatrix(row, 7));
    const char* campos[] = {"txtEndereço", "txtTipoLogr", "txtComplemento", "txtBairro", "txtCidade", "txtEstado"};
    for (int c = 1; c <= 6; ++c) setValor(QString::fromUtf8(campos[c - 1]), g->textMatrix(row, c));
    // The key check sets the buttons and the label only; the row the cells show is then read
    // and shown by the frame (linhaDaGrade), so it is the row as read.
    validaEmModo(QStringLiteral("txtCódigo"));
    controle(QStringLiteral("txtEndereço"))->setFocus();
}

bool frmTabQZCep::importaArquivo(const QString& caminho, QString* erro) {
    QFile f(caminho);
    QString recusa;
    if (!openInput(f, &recusa)) {
        if (erro) {
            if (!recusa.isEmpty()) *erro = recusa;
            else if (!QFileInfo(caminho).exists() && !QFileInfo(caminho).isSymLink())
                *erro = QStringLiteral("Arquivo para importação de CEP não existe, verifique");
            else  // there, but no file that can be read: its cause
                *erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, fileErrorText(f));
        }
        return false;
    }
    // ISO-8859-1, lines ended by CR LF, CR or LF, read as they come: the national file has
    // hundreds of thousands of lines, and the memory must not grow with them.
    constexpr qsizetype kLimite = 1024;  // the record takes 90; beyond the limit a line is only measured
    TextLineReader leitor(f, caminho, kLimite);
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
    // The table is replaced as a whole: a line that cannot be stored leaves it as it was.
    Database& db = gBancoDados();
    // On a server the lines go ahead in groups, a wait a group instead of one a line; each
    // statement sent is remembered by its line so that a refusal names it.
    constexpr int kGrupo = 500;
    std::vector<std::pair<int, QString>> enviadas;  // line number and code
    const auto recusada = [](const DatabaseError& e, int numero, const QString& cep) {
        // A held row, or a failure of no line (the connection ended), is the caller's to tell.
        if (isWriteLock(e) || numero < 0) throw e;
        return LinhaRecusada{numero, e.kind() == DbErrorKind::Duplicate
                                         ? QStringLiteral("CEP %1 repetido no arquivo").arg(cep)
                                         : e.text()};
    };
    const auto responde = [&] {
        if (enviadas.empty()) return;
        int posicao = -1;
        try {
            syncAhead(db, &posicao);
        } catch (const DatabaseError& e) {
            if (posicao < 0 || posicao >= int(enviadas.size())) throw recusada(e, -1, {});
            const auto& [numero, cep] = enviadas[size_t(posicao)];
            throw recusada(e, numero, cep);
        }
        enviadas.clear();
    };
    try {
        const StatementReuse reuso(db);
        db.transaction([&] {
            PostalCodeGateway::clear(db);
            QByteArray bytes;
            qint64 tamanho = 0;
            for (int numero = 1; leitor.next(bytes, tamanho); ++numero) {
                const QString texto = DecodificaLatin1(bytes);
                if (tamanho == bytes.size() && texto.trimmed().isEmpty()) continue;
                const LinhaCEP l = separa(texto);
                if (!oitoDigitos.match(l.cep).hasMatch())
                    throw LinhaRecusada{numero, QStringLiteral("o CEP (posições 1 a 8) deve ter 8 dígitos")};
                if (PostalCodeGateway::sendInsertAhead(db, l.cep, l.endereco, l.bairro, l.cidade, l.uf)) {
                    enviadas.emplace_back(numero, l.cep);
                    if (int(enviadas.size()) >= kGrupo) responde();
                    continue;
                }
                // Those sent before are answered first, so that a refusal is told with its own line.
                responde();
                try {
                    PostalCodeGateway::insert(db, l.cep, l.endereco, l.bairro, l.cidade, l.uf);
                } catch (const DatabaseError& e) {
                    throw recusada(e, numero, l.cep);
                }
            }
            responde();
        });
    } catch (const ErroArquivo& e) {
        if (erro) *erro = appendSentence(e.texto(), QStringLiteral("O cadastro de CEP não foi alterado."));
        return false;
    } catch (const LinhaRecusada& r) {
        if (erro)
            *erro = appendSentence(QStringLiteral("Importação de CEP cancelada na linha %1: ").arg(r.numero) + r.motivo,
                                   QStringLiteral("O cadastro de CEP não foi alterado."));
        return false;
    }
    return true;
}

bool frmTabQZCep::importar() {
    habilitaLimparFim(false);
    // The folder may be stored Windows-style.
    QString pasta = gSessao().gLocalAnexo.trimmed();
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No folder set is no folder at all: the file is read only from the attachment folder.
    if (pasta.isEmpty() || !ExisteCaminho(pasta)) {
        DialogService::instance().message(this, QStringLiteral("Diretório de impressão inválido. Verifique e corrija"),
                                          MsgIcon::Warning);
        habilitaLimparFim(true);
        return false;
    }
    const QString arquivo = arquivoNaPasta(pasta);
    desabilitaManutencao();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    QString erro;
    try {
        // The desk repaints while the file is read, a pulse a line; the window cannot close
        // meanwhile. It shows nothing of the run but the hourglass.
        const LongRun corrida(this);
        LongRun::pulse();
        ok = importaArquivo(arquivo, &erro);
    } catch (const DatabaseError& e) {
        QApplication::restoreOverrideCursor();
        if (isWriteLock(e)) DialogService::instance().message(this, kMsgRegistroBloqueado, MsgIcon::Warning);
        else erroFatal(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QApplication::restoreOverrideCursor();
    if (!erro.isEmpty()) DialogService::instance().message(this, erro, MsgIcon::Warning);
    habilitaLimparFim(true);
    vaiParaChave();
    return ok;
}

}  // namespace vexqz
