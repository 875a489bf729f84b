-- Host columns of the partner register that the EFD-Reinf event files read: the contact's
-- phones and name, and the observation, where the contact and the software house keep their
-- e-mail. Added one per line, so a column another area added first is kept.

ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_NOME_CONT1 VARCHAR(40);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_FONE_CONT1 VARCHAR(20);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_FAX_CONT1 VARCHAR(20);
ALTER TABLE SUPAEMPR ADD COLUMN AEMPR_OBSERVACOES VARCHAR(255);
