#pragma once

// Creates the data module dmDataBase, which opens the database named by the settings.
// It lives until the program ends.
void createDataModule();
