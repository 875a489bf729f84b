/*
 * Maintains a two-level table of service codes: a window for the two-character groups and a window
 * for the five-character services below them. Each window hands a Config to CodeTableWindow, which
 * drives the form, and the overrides add what the group needs. In the service window the group
 * field is the source of the key's first part: validating it sets the scope, the parameter of the
 * key look-up and the group's description, while the grid reads the field itself. The group must
 * therefore be in place before a service is looked up, listed or written. Moves that start over
 * end by giving the group field the focus, which reloads the grid.
 */
#include "sped/registers/participants/frmTabQZSServ.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>

#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/FormWindow.h"
#include "platform/Database.h"
#include "platform/DialogService.h"
#include "platform/FlexGrid.h"

namespace vexqz {

namespace {
// Answers a blank key as well as a group that is blank or not in the table.
const QString kMsgCodigoInvalido = QStringLiteral("Código de serviço inválido, deverá ser informado.");
const QString kMsgRecusa = QStringLiteral("Código de serviço não pode ser excluído, há registros associados a ele.");
// Both windows use this control name: in the group window it is the key, in the service window an
// ordinary field with its own validator.
const QString kGrupo = QStringLiteral("txtCodServGrp");
const QString kDescGrupo = QStringLiteral("txtDescServGrp");
const QString kServiceKeyField = QStringLiteral("txtCódigo");
}  // namespace

// ================================================================ groups

RegisterWindow::Config frmTabQZSServGrp::especificacao() {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSServGrp");
    s.title = QStringLiteral("Códigos de Grups de Serviços (Lei Complementar Federal nº 116/03.)");
    s.helpCode = QStringLiteral("1224");
    s.table = QStringLiteral("QZSCODSERVGRP");
    s.keyColumn = QStringLiteral("CODSERVGRP");
    s.keyWidth = 2;
    s.keyLabel = QStringLiteral("Código do Serviço");
    s.keyControlName = kGrupo;
    s.keyLabelName = QStringLiteral("lblCodNFSe");
    s.keyHint = QStringLiteral("Informe o código do serviço, F2 - Consulta Códigos do Serviços");
    // An empty description is kept as blanks.
    s.fields = {descricao(4000, QStringLiteral("Descrição do código de serviço"))};
    s.hintIncluir = QStringLiteral("Incluir um novo Código de serviço");
    s.hintAlterar = QStringLiteral("Alterar a descrição de um código de serviço");
    s.hintExcluir = QStringLiteral("Excluir um Código de serviço");
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.blankKeyMessage = kMsgCodigoInvalido;
    s.deleteRefusedMessage = kMsgRecusa;
    s.keyLookupTitle = QStringLiteral("Selecione um Código de Serviço");
    s.keyLookupSql = QStringLiteral("SELECT CODSERVGRP as Codigo, DESCRICAO as Nome FROM QZSCODSERVGRP ORDER BY 1 ");
    GridColumn codigo = colunaCodigo(QStringLiteral("Código do Serviço"));
    codigo.headingSample = QStringLiteral("Código do Serviço ");
    s.columns = {codigo, colunaTexto(QStringLiteral("Descrição"))};
    s.gridSql = QStringLiteral("SELECT CODSERVGRP, DESCRICAO FROM QZSCODSERVGRP ORDER BY CODSERVGRP");
    s.stretchColumns = {1};
    // Ties a group to the services that carry its code; deleteRefusedMessage is the text for a
    // group still in use.
    s.references = {{QStringLiteral("QZSCODSERVFED"), QStringLiteral("CODSERVGRP"), false}};
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

frmTabQZSServGrp::frmTabQZSServGrp(QWidget* parent) : CodeTableWindow(especificacao(), parent) {
    // The hint of "&Próximo" stays in the hint line after the button loses the focus.
    if (QPushButton* b = botao(QStringLiteral("cmdPróximo"))) b->setProperty("dicaFica", true);
}

void frmTabQZSServGrp::limpar() {
    CodeTableWindow::limpar();
    carregaGrade();
}

// ================================================================ services

QString frmTabQZSServFed::grupoPronto(const QString& texto) { return padTexto(TiraApostrofo(texto), 2); }
// Group and service must have their full widths, 2 and 5, wherever they are compared:
// navegaServicos joins them into one string, and a short group would shift the service to the
// left.
QString frmTabQZSServFed::servicoPronto(const QString& texto) { return padTexto(TiraApostrofo(texto), 5); }
// Takes characters 1-2 and 4-5 and drops the third, whatever it is: "14.01" gives "14" + "01" =
// "1401", the form in which items keep the code.
QString frmTabQZSServFed::codigoLst(const QString& servico) {
    const QString s = padTexto(servico, 5);
    return s.mid(0, 2) + s.mid(3, 2);
}

// Runs while the constructor is still preparing the argument for its base class, so self may only
// be stored in the lambdas here. Calling a method on it at this point would reach a window that
// does not exist yet.
RegisterWindow::Config frmTabQZSServFed::especificacao(frmTabQZSServFed* self) {
    Config s;
    s.windowName = QStringLiteral("frmTabQZSServFed");
    s.title = QStringLiteral("Códigos de Serviços Federais (Lei Complementar Federal nº 116/03.)");
    s.helpCode = QStringLiteral("1225");
    s.table = QStringLiteral("QZSCODSERVFED");
    // The group is the fixed part of the key: the group field sets it.
    s.scopeColumns = {QStringLiteral("CodServGrp")};
    // Two blanks, the width of CodServGrp, stand for "no group yet" until usaGrupo puts a real one
    // here.
    s.scopeValues = {QStringLiteral("  ")};
    s.keyColumn = QStringLiteral("CodServFed");
    s.keyWidth = 5;
    s.keyLabel = QStringLiteral("Código do Serviço");
    s.keyControlName = QStringLiteral("txtCodServFed");
    s.keyLabelName = QStringLiteral("lblCodNFSe");
    s.keyHint = QStringLiteral("Informe o código do serviço, F2 - Consulta Códigos do Serviços");
    // The service is looked up under the group its field holds, as its own Enter left it.
    s.keyValidator = [self](QString&) {
        self->usaGrupo(grupoPronto(self->valor(kGrupo)));
        return QString();
    };

    Field grupo;
    grupo.name = kGrupo;
    grupo.label = QStringLiteral("Código do Grupo de Serviço");
    grupo.width = 2;
    grupo.hint = QStringLiteral("Informe o código do grupo de serviços, F2 - Consulta Códigos do Serviços");
    grupo.validator = [self](QString& v) { return self->validaGrupo(v); };
    grupo.next = kServiceKeyField;
    grupo.lookupTitle = QStringLiteral("Selecione um Código de Serviço");
    grupo.lookupSql = QStringLiteral("SELECT CodServGrp as Codigo, DESCRICAO as Nome FROM QZSCODSERVGRP ORDER BY 1 ");
    grupo.row = 0;
    Field desc = descricao(4000, QStringLiteral("Descrição do código de serviço"));
    desc.row = 2;
    Field descGrupo;
    descGrupo.name = kDescGrupo;
    descGrupo.width = 4000;
    descGrupo.readOnly = true;
    descGrupo.afterButtons = true;
    descGrupo.row = 3;
    descGrupo.span = 3;
    // The description first: a service found moves the focus to the first field of the list.
    s.fields = {desc, grupo, descGrupo};

    s.hintIncluir = QStringLiteral("Incluir um novo Código de serviço");
    s.hintAlterar = QStringLiteral("Alterar a descrição de um código de serviço federal");
    s.hintExcluir = QStringLiteral("Excluir um Código de serviço");
    s.hintLimpar = RegisterWindow::kCancelHint;
    s.gridHint = QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação.");
    s.blankKeyMessage = kMsgCodigoInvalido;
    s.deleteRefusedMessage = kMsgRecusa;
    s.keyLookupTitle = QStringLiteral("Selecione um Código de Serviço");
    s.keyLookupSql = QStringLiteral(
        "SELECT CodServFed as Codigo, DESCRICAO as Nome FROM QZSCODSERVFED WHERE CODSERVGRP = ? ORDER BY 1 ");
    // Fills the single "?" of keyLookupSql; usaGrupo replaces it together with the scope.
    s.keyLookupParams = {QStringLiteral("  ")};
    GridColumn cServ = colunaCodigo(QStringLiteral("Código do Serviço"));
    cServ.headingSample = QStringLiteral("Código do Serviço ");
    GridColumn cDesc = colunaTexto(QStringLiteral("Descrição"));
    cDesc.headingSample = QStringLiteral("Descricão");
    // The order must follow the SELECT of gridSql, and carregaLinhaGrade reads these columns by
    // position (0 group, 1 service, 2 description, 3 group's description). Change the three
    // together.
    s.columns = {colunaCodigo(QStringLiteral("Grupo")), cServ, cDesc,
                 colunaTexto(QStringLiteral("Descrição do Grupo de Serviços"))};
    // The "?" takes the value from parametrosGrade. The join leaves out services without a group
    // record, and a group without services gives an empty grid.
    s.gridSql = QStringLiteral(
        "SELECT QZSCODSERVGRP.CodServGrp AS CodServGrp, QZSCODSERVFED.CodServFed AS CodServFed, "
        "QZSCODSERVFED.DESCRICAO AS DESCServFed, QZSCODSERVGRP.DESCRICAO AS DESCServGrp "
        "FROM QZSCODSERVFED, QZSCODSERVGRP WHERE QZSCODSERVGRP.CodServGrp = ? "
        "AND QZSCODSERVGRP.CodServGrp = QZSCODSERVFED.CodServGrp ORDER BY 1, 2");
    s.stretchColumns = {3};
    s.previousCaption = QStringLiteral("&Anterior");
    return s;
}

frmTabQZSServFed::frmTabQZSServFed(QWidget* parent) : CodeTableWindow(especificacao(this), parent) {
    // The group comes first: its field takes the key's place at the top.
    QGridLayout* g = layoutCampos();
    QWidget* chave = campoChave();
    QLabel* rotulo = rotuloChave();
    // removeWidget only takes the widget out of the layout, it does not destroy it. Key and label
    // then go to row 1, between the group in row 0 and the description in row 2.
    g->removeWidget(chave);
    g->removeWidget(rotulo);
    g->addWidget(rotulo, 1, 0);
    g->addWidget(chave, 1, 1, Qt::AlignLeft);
    setTabOrder(controle(kGrupo), chave);
    setTabOrder(chave, controle(QStringLiteral("txtDescrição")));
    if (QPushButton* b = botao(QStringLiteral("cmdPróximo"))) b->setProperty("dicaFica", true);
    // After a write or a delete the group field takes the focus (and reloads the grid).
    connect(this, &RegisterWindow::gravado, this, [this] { vaiParaGrupo(); });
}

// The group must come already padded by grupoPronto. Scope and look-up parameter change together
// here, otherwise F2 would list the services of one group while the key is searched in another.
void frmTabQZSServFed::usaGrupo(const QString& grupo) {
    defineEscopo({grupo});
    // The look-up of the key lists the services of this group.
    const_cast<Config&>(config()).keyLookupParams = {grupo};
}

// Reads the field and not the scope, so the grid also follows a group that validaGrupo has just
// refused.
QVariantList frmTabQZSServFed::parametrosGrade() const { return {grupoPronto(valor(kGrupo))}; }

// Returns an empty text for a valid group, otherwise the message to show. The description is
// emptied first, so a refused group never stands beside the name of the previous one. The scope
// changes only when the group exists.
QString frmTabQZSServFed::validaGrupo(QString& grupo) {
    setValor(kDescGrupo, QString());
    if (grupo.trimmed().isEmpty()) return kMsgCodigoInvalido;
    grupo = grupoPronto(grupo);
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT * FROM QZSCODSERVGRP WHERE CodServGrp = ?"), {grupo});
    } catch (const DatabaseError& e) {
        return erroFatal(e);
    }
    if (!r) {
        // The padded group goes into the field before carregaGrade, because parametrosGrade reads
        // it from there.
        setValor(kGrupo, grupo);
        carregaGrade();
        return kMsgCodigoInvalido;
    }
    setValor(kDescGrupo, r->value(QStringLiteral("DESCRICAO")).toString());
    usaGrupo(grupo);
    // In validation mode only the description and the scope are renewed; the field and the grid
    // stay as they are.
    if (!modoValidacao()) {
        setValor(kGrupo, grupo);
        carregaGrade();
    }
    return {};
}

// The group comes from the record too, since navegaServicos can land on a service of another
// group.
void frmTabQZSServFed::carregaRegistro(const QSqlRecord& record) {
    setValor(kGrupo, record.value(QStringLiteral("CodServGrp")).toString());
    CodeTableWindow::carregaRegistro(record);
}

void frmTabQZSServFed::chaveValidada(bool existe) {
    // The group's description comes with a service found.
    if (existe && !modoValidacao()) validaEmModo(kGrupo);
}

void frmTabQZSServFed::limpaCampos() {
    CodeTableWindow::limpaCampos();
    setValor(kDescGrupo, QString());
}

// The group goes first because its validation sets the scope under which the service is then
// checked; a refused group ends the check.
bool frmTabQZSServFed::validacaoPreGravacao() {
    preparaGravacao();
    if (!validaEmModo(kGrupo)) return false;
    return validaEmModo(kServiceKeyField);
}

QList<RegisterWindow::Guard> frmTabQZSServFed::guardas() {
    // Items of every company that name the service, whatever its group.
    Guard g;
    g.sql = QStringLiteral("SELECT count(*) AS TITULOS FROM QZSCadastroItem WHERE CodLST = ?");
    // The key is shown as "14.01" but items hold "1401", so it must be converted or the count
    // would miss them.
    g.params = {codigoLst(chave())};
    g.message = kMsgRecusa;
    return {g};
}

void frmTabQZSServFed::limpar() {
    CodeTableWindow::limpar();
    // Back to the blank group the Config starts with, so that no later look-up uses the group just
    // cleared.
    usaGrupo(QStringLiteral("  "));
    carregaGrade();
    vaiParaGrupo();
}

// desabilitaManutencao is called here as well as in eventFilter because Qt sends no FocusIn when
// the group field already has the focus.
void frmTabQZSServFed::vaiParaGrupo() {
    desabilitaManutencao();
    if (QWidget* w = controle(kGrupo)) w->setFocus();
}

// Steps to the neighbouring service across group borders by comparing group and service as one
// string. From group "07", service "07.05", the next is the smallest value above "0707.05", which
// may belong to group "08". Past either end it goes round to the other.
void frmTabQZSServFed::navegaServicos(bool anterior) {
    const QString grupo = grupoPronto(valor(kGrupo));
    const QString servico = servicoPronto(chave());
    setValor(kGrupo, grupo);
    setValor(kServiceKeyField, servico);
    // %1 is the database's concatenation operator. %3 fills both sort columns, so they run the
    // same way: going back needs DESC on both, or the first row of the table would come up instead
    // of the nearest one.
    const QString sql =
        QStringLiteral("SELECT * FROM QZSCODSERVFED WHERE CodServGrp %1 CodServFed %2 ? ORDER BY CodServGrp %3, "
                       "CodServFed %3")
            .arg(OperadorConcatenacao(), anterior ? QStringLiteral("<") : QStringLiteral(">"),
                 anterior ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    try {
        std::optional<QSqlRecord> r = gBancoDados().first(sql, {grupo + servico});
        if (!r) {
            // Nothing further that way: start again from beyond the opposite end. Blanks sort
            // before the codes, so "next" finds the first service; Z's sort after numeric codes,
            // so "previous" finds the last.
            const QString g = anterior ? QStringLiteral("ZZ") : QStringLiteral("  ");
            const QString s = anterior ? QStringLiteral("ZZZZZ") : QStringLiteral("     ");
            setValor(kGrupo, g);
            setValor(kServiceKeyField, s);
            r = gBancoDados().first(sql, {g + s});
        }
        if (r) {
            mostraRegistro(*r);
            // Brings the description and the scope into line with the group of the record just
            // shown.
            validaEmModo(kGrupo);
        }
    } catch (const DatabaseError& e) {
        erroFatal(e);
        // After a database error the focus stays where it was.
        return;
    }
    vaiParaGrupo();
}

void frmTabQZSServFed::anterior() { navegaServicos(true); }
void frmTabQZSServFed::proximo() { navegaServicos(false); }

void frmTabQZSServFed::carregaLinhaGrade(int row) {
    FlexGrid* g = grade();
    // Rows without a group code, such as blank filler rows, are ignored and leave the fields
    // untouched.
    if (!g || row < 0 || g->textMatrix(row, 0).isEmpty()) return;
    setValor(kGrupo, g->textMatrix(row, 0));
    setValor(kServiceKeyField, g->textMatrix(row, 1));
    setValor(QStringLiteral("txtDescrição"), g->textMatrix(row, 2));
    setValor(kDescGrupo, g->textMatrix(row, 3));
    // Comes after the group is set, because the key's validator takes the scope from that field.
    // With the key disabled the row is only displayed.
    if (campoChave()->isEnabled()) validaChave();
}

void frmTabQZSServFed::showEvent(QShowEvent* event) {
    // Qt sends a show event each time the window is shown again; the "mostrada" property keeps the
    // focus move to the first time.
    const bool primeira = !property("mostrada").toBool();
    CodeTableWindow::showEvent(event);
    // The window opens on the group, the first part of the key.
    if (primeira) {
        setProperty("mostrada", true);
        vaiParaGrupo();
    }
}

bool frmTabQZSServFed::eventFilter(QObject* watched, QEvent* event) {
    // The group field gaining the focus starts over: no service validated, the grid of its group.
    if (event->type() == QEvent::FocusIn && watched == controle(kGrupo)) {
        desabilitaManutencao();
        for (QLabel* l : {rotuloChave(), findChild<QLabel*>(QStringLiteral("lblCodServGrp"))}) marcaRotulo(l, false);
        carregaGrade();
    }
    // The event still goes to the base class, so the field receives the focus in the usual way.
    return CodeTableWindow::eventFilter(watched, event);
}

}  // namespace vexqz
