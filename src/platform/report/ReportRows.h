#pragma once

#include <functional>

// The rows a detail band iterates. The band's fillers read the current row
// from wherever it lives (a data set's fields, a list) while the band prints.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual void first() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
};

// A counted source: rows 0 .. count-1, the current index readable by fillers.
class CountedRows : public ReportRows {
public:
    explicit CountedRows(int count = 0)
        : m_count(count)
    {
    }
    void setCount(int count) { m_count = count; }
    int count() const { return m_count; }
    int index() const { return m_index; }

    void first() override { m_index = 0; }
    bool eof() const override { return m_index >= m_count; }
    void next() override { ++m_index; }

private:
    int m_count;
    int m_index = 0;
};

// Any data set with First(), Next() and Eof() (the program's data sets).
template <class DataSet>
class DataSetRows : public ReportRows {
public:
    explicit DataSetRows(DataSet* dataSet)
        : m_dataSet(dataSet)
    {
    }
    void first() override { m_dataSet->First(); }
    bool eof() const override { return m_dataSet->Eof(); }
    void next() override { m_dataSet->Next(); }

private:
    DataSet* m_dataSet;
};
