#pragma once
// The base of plain (non-component) game records that reach the service locator the way
// components do. Its accessors are added with the classes they return.
class RefClass {
  public:
    virtual ~RefClass() = default;
};
