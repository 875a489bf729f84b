#pragma once
// The user register (GRLAMATR): the users of the whole family of programs, their names,
// e-mail and rights over the host's partner types. From here a password is released (the
// user chooses a new one at the next sign-in), the register's change log is shown, and
// the company access and application access of the user open as sub-windows. Deleting
// a user removes the user's access, settings and rights in every company with it.
#include <QString>

#include "frame/RegisterWindow.h"

class QCheckBox;

namespace vexqz {

class frmTabMat : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmTabMat(QWidget* parent = nullptr);

    void liberaMatricula();        // "Li&bera Matrícula"
    void consultaMatriculas();     // "&Consulta Matr.": the only way the grid is filled
    void abreLog();
    void abrePermissaoEmpresa();
    void abrePermissaoAplicacao();
    void teclaF3();

    // The check box of a partner type, 0..4 for C, F, R, T, O.
    QCheckBox* atributo(int i) const { return m_atributos[i]; }

    // One row of LOGTABVEXF for the user in txtMatricula; its own transaction. A row held by
    // another station shows the locked-record message; another error the error box with
    // its context. False in both cases, and the window goes on.
    bool gravaLog(const QString& operacao, const QString& original, const QString& novo);

protected:
    void carregaRegistro(const QSqlRecord& record) override;
    bool validacaoExtra() override;
    QList<QPair<QString, QVariant>> valoresGravacao() override;
    void depoisGravar(bool inclusao) override;
    QList<Guard> guardas() override;
    void executaExclusao() override;
    void limpaCampos() override;
    void preencheGrade() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString direito(int i) const;  // "1" or "0" by the check box

    QCheckBox* m_atributos[5] = {};
    QString m_direitosCarregados[5];
    bool m_consultando = false;
};

}  // namespace vexqz
