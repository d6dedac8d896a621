#ifndef SHARESPLITTER_H
#define SHARESPLITTER_H

#include <fx.h>
#include <vector>

/// A vertical splitter whose panes grow and shrink together with it: when
/// its height changes, each pane keeps its share of the column (at first
/// the shares it was given, later those the user dragged the bars to), and
/// none keeps less than its default height while the column has room for
/// every pane's.
class ShareSplitter : public FX::FXSplitter {
  FXDECLARE(ShareSplitter)
private:
  std::vector<int> shares;          // the panes' first shares, in order
  FX::FXint        sharedHeight;    // the height the panes were last shared for; 0 before the first
protected:
  ShareSplitter() : sharedHeight(0) {}
private:
  ShareSplitter(const ShareSplitter&);
  ShareSplitter& operator=(const ShareSplitter&);
  void shareHeight();
  bool paneTooLow();
public:
  /// A splitter in parent with the options of an FXSplitter (vertical ones)
  /// whose panes start with heights in proportion to shares, one per pane.
  ShareSplitter(FX::FXComposite* parent, const std::vector<int>& shares, FX::FXuint opts, FX::FXint w);

  /// Share the height by these weights at the next layout, one per pane,
  /// instead of the first shares: heights the user left the panes at.
  void shareBy(const std::vector<int>& weights);

  /// The heights of the panes, in order.
  std::vector<int> paneHeights() const;

  /// Share a changed height among the panes, then lay them out.
  virtual void layout();
};

#endif
