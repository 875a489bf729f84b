#pragma once
// The register window of an acquisition document with PIS/Pasep and Cofins rows: the document
// key (unit, participant, model, number, series; the note type where the kind has one), the
// header fields a kind describes, the PIS/Pasep, Cofins and process grids whose double click
// opens the tax and process windows, and the delete of a document with every row under it.
#include <QPointer>

#include "frame/RegisterWindow.h"
#include "sped/registers/documents/DocumentoPisCofins.h"

class QRadioButton;

namespace vexqz::docs {

class JanelaDocumento : public RegisterWindow {
    Q_OBJECT
public:
    enum Grade { GradePis, GradeCofins, GradeProcessos };

    // The key chain and the grids come from the module; config brings the window's name, title,
    // header fields, hints and rules.
    JanelaDocumento(const Modulo& modulo, Config config, QWidget* parent = nullptr);

    const Modulo& modulo() const { return m_modulo; }
    // The document key on screen, in key order (company first).
    QVariantList chaveDocumento() const;
    QString tipoNota() const { return m_tipoNota; }
    void defineTipoNota(const QString& tipo);
    // The double-click protocol of a grid; linha -1 (or an empty row) opens it for a new row.
    QWidget* abreDetalhe(Grade grade, int linha);
    FlexGrid* grade(Grade g) const;
    void retornoDetalhe();

    // The import and batch-delete windows, shown over this one (nothing when the kind has none).
    QWidget* abreImportacao();
    QWidget* abreExclusaoLote();

    // The warning of an entry date in a later month than the issue (only outside validation
    // mode); the date still passes and the focus goes on to the access key.
    void avisaMesPosterior(const QString& aviso);
    // F2 on the number: the documents of the unit on screen.
    void consultaNumero();

    QRadioButton *optPropria = nullptr, *optTerceiros = nullptr;
    QLineEdit* txtPChave = nullptr;

protected:
    virtual QWidget* criaImportacao() { return nullptr; }
    virtual QWidget* criaExclusaoLote() { return nullptr; }
    void excluir() override;
    void executaExclusao() override;
    void depoisGravar(bool inclusao) override;
    void limpaCampos() override;
    void carregaRegistro(const QSqlRecord& record) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<KeyField> cadeiaChave();
    // The key's look-up in validation mode: true when it names a stored document.
    bool documentoGravado();
    void recarregaGrades();
    QString descricao(const QString& sql, const QVariantList& params);

    const Modulo& m_modulo;
    QString m_tipoNota = QStringLiteral("E");
    QLabel* m_descricoes[3] = {};
    QList<DetailGrid> m_grades;
};

}  // namespace vexqz::docs
